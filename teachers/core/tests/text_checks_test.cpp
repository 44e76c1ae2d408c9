/*
 * Checks CheckPipeChar and CheckMaxLength on a real line edit. It covers what each accepts, which
 * text each selects on a refusal, and the message, title and style shown.
 */
#include "platform/forms/messages.h"
#include "teachers/core/text_checks.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace teachers;

TEST(TextChecks, PipeCharIsRefusedAndTheFirstOneSelected)
{
    forms::MessageScript messages;
    QLineEdit box;
    box.setText(QStringLiteral("A|B|C"));
    EXPECT_FALSE(CheckPipeChar(&box, QStringLiteral("a class name !")));
    // Only the first "|", at index 1, is selected.
    EXPECT_EQ(box.selectionStart(), 1);
    EXPECT_EQ(box.selectedText(), QStringLiteral("|"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].prompt, QStringLiteral("You can't use the character | for a class name !"));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Rename"));
    EXPECT_EQ(messages.shown()[0].style, forms::vbExclamation);

    for (const char* fine : {"", "ABC", "O'Neil"}) {
        box.setText(QString::fromLatin1(fine));
        EXPECT_TRUE(CheckPipeChar(&box, QStringLiteral("x")));
    }
    // The accepted texts, the empty one too, show no message.
    EXPECT_EQ(messages.shown().size(), 1u);
}

TEST(TextChecks, MaxLengthAcceptsTheLimitAndSelectsWhatIsBeyond)
{
    forms::MessageScript messages;
    QLineEdit box;
    box.setText(QString(40, QLatin1Char('a')));
    // Exactly 40 characters is still within a limit of 40.
    EXPECT_TRUE(CheckMaxLength(&box, 40, QStringLiteral("n"), QStringLiteral(" exam name")));
    EXPECT_TRUE(messages.shown().empty());

    box.setText(QString(40, QLatin1Char('a')) + QStringLiteral("bc"));
    EXPECT_FALSE(CheckMaxLength(&box, 40, QStringLiteral("n"), QStringLiteral(" exam name")));
    // With 42 characters, the selection starts at 40 and covers the 2 beyond the limit.
    EXPECT_EQ(box.selectionStart(), 40);
    EXPECT_EQ(box.selectedText(), QStringLiteral("bc"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].prompt, QStringLiteral("Max length for an exam name is 40 characters !"));
    // The title is "Use a shorter" followed by the subject, which brings its own leading blank.
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Use a shorter exam name"));

    box.setText(QString(51, QLatin1Char('s')));
    // An empty article gives "a" before a consonant.
    EXPECT_FALSE(CheckMaxLength(&box, 50, QString(), QStringLiteral(" schedule name")));
    EXPECT_EQ(messages.lastPrompt(), QStringLiteral("Max length for a schedule name is 50 characters !"));
}
