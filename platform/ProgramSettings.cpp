/*
 * Each call makes a new user-scope QSettings whose organization and application are both the
 * application's name.
 */
#include "ProgramSettings.h"

#include <QCoreApplication>

std::unique_ptr<QSettings> ProgramSettings() {
    const QString name = QCoreApplication::applicationName();
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, name, name);
}
