#include "program/QtJapanese.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Without Qt's translation file the program starts as ever: Qt's texts stay
// English, and dates are still Japanese.
TEST(QtJapanese, AMissingTranslationLeavesQtsTextsEnglishSilently)
{
    QTemporaryDir empty;
    const QLocale before;
    EXPECT_FALSE(QtJapanese::install(*QCoreApplication::instance(), empty.path()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(QLocale().monthName(1), QStringLiteral("1月"));
    QLocale::setDefault(before);
}
