#pragma once
// The program's settings file: <config>/<name>/<name>.conf, where <config> is
// $XDG_CONFIG_HOME (~/.config when it is not set) and <name> the
// application's name. Values written are kept for the run even when the file
// cannot be written.
#include <QSettings>

#include <memory>

std::unique_ptr<QSettings> ProgramSettings();
