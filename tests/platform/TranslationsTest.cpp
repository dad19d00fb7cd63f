/*
 * Checks that installing the Japanese desktop texts translates Qt's own dialog and button texts,
 * then removes and deletes the translator that the call returned.
 */
#include "Translations.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

TEST(Translations, QtsDialogsSpeakJapanese) {
    QTranslator* translator = InstallJapaneseDesktopTexts();
    ASSERT_NE(translator, nullptr) << "qt6-translations-l10n is not installed";
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Open"), "Open");
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    QCoreApplication::removeTranslator(translator);
    delete translator;
}
