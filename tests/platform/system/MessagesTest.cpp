// The message routines without any box: forwarded to the installed handler, and without one
// written to stderr with the negative answer, so a headless run never waits.
#include "Messages.h"
#include "ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

using Kind = ScriptedMessages::Kind;

struct NoHandler : testing::Test {
    void SetUp() override { ASSERT_EQ(CurrentMessageHandler(), nullptr); }
};

TEST_F(NoHandler, InformationAndErrorGoToStderrAsPlainText)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(MessageDlgInfo(QStringLiteral("Le champ <B>Code</B> est obligatoire<BR>Saisissez-le")));
    EXPECT_FALSE(MessageDlgErreur(QStringLiteral("<P align=\"center\">Opération impossible, nombre trop grand</P>")));
    const QString out = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(out.contains(QStringLiteral("Information : Le champ Code est obligatoire\nSaisissez-le"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Erreur : Opération impossible, nombre trop grand"))) << out.toStdString();
}

TEST_F(NoHandler, QuestionsAnswerNo)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(MessageDlgInfoAsk(QStringLiteral("Voulez-vous enregistrer votre saisie ?")));
    EXPECT_FALSE(MessageConfValidationTVA());
    Choix = 0;
    EXPECT_EQ(MessageDlgInfoAsk_3Btn(QStringLiteral("Supprimer"), QString(), QStringLiteral("La série"), QStringLiteral("Ce rendez-vous")), 2);
    EXPECT_EQ(Choix, 2);
    const QString out = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(out.contains(QStringLiteral("Voulez-vous enregistrer votre saisie ?\n-> Non"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("-> Abandonner")));
    EXPECT_TRUE(out.contains(QStringLiteral("Vous confirmez ?")));
}

TEST_F(NoHandler, PlainMessageIsWrittenAsIs)
{
    testing::internal::CaptureStderr();
    ShowMessage(QStringLiteral("Fichier <absent>"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Fichier <absent>\n");
}

TEST(ScriptedSeam, RecordsTextsAndGivesQueuedAnswers)
{
    ScriptedMessages script;
    script.answer(true);
    script.answer(false);
    script.answer3Btn(1);
    EXPECT_TRUE(MessageDlgInfo(QStringLiteral("Enregistré")));
    EXPECT_TRUE(MessageDlgInfoAsk(QStringLiteral("Supprimer ?")));
    EXPECT_FALSE(MessageDlgInfoAsk(
        QStringLiteral("Modifier"), QStringLiteral("la série ?"), QStringLiteral("Ce rendez-vous"), QStringLiteral("Tous les rendez-vous")));
    EXPECT_EQ(MessageDlgInfoAsk_3Btn(QStringLiteral("Supprimer"), QString(), QStringLiteral("La série"), QStringLiteral("Ce rendez-vous")), 1);
    EXPECT_EQ(Choix, 1);
    EXPECT_TRUE(MessageDlgErreur(QStringLiteral("Aucun enregistrement ne peut être modifié")));

    ASSERT_EQ(script.calls().size(), 5u);
    EXPECT_EQ(script.calls()[2].kind, Kind::InfoAsk);
    EXPECT_EQ(script.calls()[2].texts,
        (QStringList{
            QStringLiteral("Modifier"), QStringLiteral("la série ?"), QStringLiteral("Ce rendez-vous"), QStringLiteral("Tous les rendez-vous")}));
    EXPECT_EQ(script.textsOf(Kind::InfoAsk), (QStringList{QStringLiteral("Supprimer ?"), QStringLiteral("Modifier")}));
    EXPECT_EQ(script.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucun enregistrement ne peut être modifié")});
    EXPECT_EQ(script.callsOf(Kind::InfoAsk3Btn).at(0).texts.value(2), QStringLiteral("La série"));
}

TEST(ScriptedSeam, DefaultAnswersWhenTheQueueIsEmpty)
{
    ScriptedMessages script;
    EXPECT_FALSE(MessageDlgInfoAsk(QStringLiteral("Supprimer ?")));
    EXPECT_FALSE(MessageConfValidationTVA());
    EXPECT_EQ(MessageDlgInfoAsk_3Btn(QStringLiteral("Supprimer"), QString(), QString(), QString()), 2);
    script.setDefaultQuestion(true);
    script.setDefault3Btn(0);
    EXPECT_TRUE(MessageDlgInfoAsk(QStringLiteral("Supprimer ?")));
    EXPECT_TRUE(MessageConfValidationTVA());
    EXPECT_EQ(MessageDlgInfoAsk_3Btn(QStringLiteral("Supprimer"), QString(), QString(), QString()), 0);
    script.answerInfo(false);
    EXPECT_FALSE(MessageDlgInfo(QStringLiteral("Fermé par la croix")));
    EXPECT_TRUE(MessageDlgInfo(QStringLiteral("Puis OK")));
}

TEST(ScriptedSeam, InfoAnswersDoNotConsumeQuestionAnswers)
{
    ScriptedMessages script;
    script.answer(true);
    MessageDlgInfo(QStringLiteral("Avant la question"));
    EXPECT_TRUE(MessageDlgInfoAsk(QStringLiteral("Continuer ?")));
}

TEST(ScriptedSeam, RestoresThePreviousHandler)
{
    ScriptedMessages outer;
    {
        ScriptedMessages inner;
        EXPECT_EQ(CurrentMessageHandler(), &inner);
        ShowMessage(QStringLiteral("Dedans"));
        EXPECT_EQ(inner.textsOf(Kind::ShowMessage), QStringList{QStringLiteral("Dedans")});
    }
    EXPECT_EQ(CurrentMessageHandler(), &outer);
    ShowMessage(QStringLiteral("Dehors"));
    EXPECT_EQ(outer.textsOf(Kind::ShowMessage), QStringList{QStringLiteral("Dehors")});
}

TEST(ScriptedSeam, NoHandlerAfterTheLastScriptEnds)
{
    {
        ScriptedMessages script;
    }
    EXPECT_EQ(CurrentMessageHandler(), nullptr);
}

} // namespace
