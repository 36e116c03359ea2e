#pragma once

#include "platform/OpenJTalkInstall.h"

#include <QString>

#include <optional>

// How Open JTalk reads a text, from its text analysis (the trace that
// `open_jtalk -ot` writes): the words' readings and pronunciations in
// katakana, joined. Nothing when the program could not be run or gave no
// analysis.
class OpenJTalkAnalysis
{
public:
    struct Reading
    {
        QString reading;       // as the dictionary spells it (コウナンマチ)
        QString pronunciation; // as spoken, long vowels and accent marks (コーナンマチ)
    };

    explicit OpenJTalkAnalysis(OpenJTalkInstall install) : m_install(std::move(install)) {}

    std::optional<Reading> read(const QString &text) const;

    // The readings in the analysis part of a trace.
    static std::optional<Reading> fromTrace(const QString &trace);

    // A reading in the one form two readings are compared in: katakana
    // (hiragana and half-width kana made full-width katakana), without
    // anything that is not kana, so punctuation and accent marks do not count.
    static QString comparable(const QString &kana);
    // A reading as it sounds, so that one spelt (コウナンチョウ) and one
    // spoken (コーナンチョー) are one: comparable(), with a vowel that
    // lengthens the one before it (オウ, エイ, アア...) written ー, and ヲ, ヂ,
    // ヅ as オ, ジ, ズ. What sounds different stays so: ハ is not ワ.
    static QString sound(const QString &kana);

private:
    OpenJTalkInstall m_install;
};
