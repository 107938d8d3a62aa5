// The training contribution rates by year: the list and the entry form of one year.
#include "EcransTauxFixture.h"
#include "FContFormPro.h"
#include "MContFormPro.h"
#include "ModalDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Kind = ScriptedMessages::Kind;

// Rates are read back with a SELECT on the table rather than from the list's own dataset, so an
// expectation sees what was stored and not what is still being edited.
struct ListeContFormPro : ListeOuverte<TFrmContFormPro> {
    QVariant taux(int Annee, const char* Colonne = "TX_CONT_FORM")
    {
        // A bound parameter can stand for a value but not for a column name, so the column is
        // written into the text while the year is bound.
        return valeur(QStringLiteral("SELECT %1 FROM CONT_FORM_PRO WHERE ANNEE = :ANNEE").arg(QString::fromLatin1(Colonne)),
            {{QStringLiteral("ANNEE"), Annee}});
    }
};

TEST_F(ListeContFormPro, ANewYearTakesTheLatestRateWhenAskedTo)
{
    // With the later years gone, 2023 is the latest stored one, so the form has to propose 2024
    // with the 0.3 set by the next statement.
    sql(QStringLiteral("DELETE FROM CONT_FORM_PRO WHERE ANNEE > 2023"));
    sql(QStringLiteral("UPDATE CONT_FORM_PRO SET TX_CONT_FORM = 0.3 WHERE ANNEE = 2023"));
    ouvrir();
    messages.answer(true);
    // The script for the form has to be in place before the trigger, because a modal window holds
    // up trigger() until it is closed.
    OnNextModal([&](QWidget* saisie) {
        EXPECT_EQ(saisie->objectName(), QStringLiteral("FrmAjoutContFormPro"));
        auto* annee = Control<QLineEdit>(saisie, QStringLiteral("EdAnnee"));
        auto* taux = Control<QLineEdit>(saisie, QStringLiteral("EdTaux"));
        EXPECT_EQ(annee->text(), QStringLiteral("2024"));
        EXPECT_EQ(taux->text(), QStringLiteral("0,300"));
        EXPECT_TRUE(annee->isEnabled());
        EXPECT_TRUE(taux->isEnabled());
        ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
    });
    liste->ActCreer->trigger();
    // The exact list also shows that saving a rate of 0.3 raises no second question.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Voulez-vous récupérer les données de l'année précédente ?")});
    EXPECT_DOUBLE_EQ(taux(2024).toDouble(), 0.3);
    EXPECT_EQ(taux(2024, "FORCER_TAUX").toString(), QStringLiteral("F"));
    EXPECT_EQ(MdContFormPro->Annee(), 2024);
    EXPECT_TRUE(DonneesModifiees);
}

TEST_F(ListeContFormPro, AZeroRateIsSavedOnlyOnceConfirmedAndAStoredYearIsRefused)
{
    ouvrir();
    OnNextModal([&](QWidget* saisie) {
        auto* taux = Control<QLineEdit>(saisie, QStringLiteral("EdTaux"));
        TypeText(saisie, QStringLiteral("EdAnnee"), QStringLiteral("2025"), AfterTyping::Leave);
        ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{TexteAnneeExistante});

        TypeText(saisie, QStringLiteral("EdAnnee"), QStringLiteral("2030"), AfterTyping::Leave);
        // The no has to leave the form open with the focus on the rate, so that the same entry can
        // be saved again after the yes.
        messages.answer(false);
        ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(saisie->isVisible());
        EXPECT_EQ(saisie->focusWidget(), taux);
        messages.answer(true);
        ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
    });
    liste->ActCreer->trigger();
    const auto questions = messages.callsOf(Kind::InfoAsk);
    // The three are the offer to copy made as the year is created, then one confirmation at each
    // of the two saves of 2030. The attempt on 2025 ended in an error and asked nothing. The
    // ASSERT also keeps questions[1] in range.
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(
        questions[1].texts.mid(0, 2), (QStringList{QStringLiteral("Le taux saisi est égal à 0.0"), QStringLiteral("Confirmez-vous votre saisie ?")}));
    EXPECT_EQ(taux(2030).toDouble(), 0);
    // One row means that the refused save did not add a second 2025.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM CONT_FORM_PRO WHERE ANNEE = 2025")).toInt(), 1);
}

TEST_F(ListeContFormPro, AStoredYearKeepsItsRateUntilForced)
{
    ouvrir(2025);
    OnNextModal([&](QWidget* saisie) {
        auto* annee = Control<QLineEdit>(saisie, QStringLiteral("EdAnnee"));
        auto* taux = Control<QLineEdit>(saisie, QStringLiteral("EdTaux"));
        EXPECT_FALSE(annee->isEnabled());
        EXPECT_FALSE(taux->isEnabled());
        // The box frees the rate alone; the year stays locked, since it says which stored row is
        // being changed.
        ClickButton(saisie, QStringLiteral("CbxForcerTaux"));
        EXPECT_FALSE(annee->isEnabled());
        EXPECT_TRUE(taux->isEnabled());
        TypeText(taux, QStringLiteral("0,25"), AfterTyping::Leave);
        ClickButton(saisie, QStringLiteral("BtnEnregistrer"));
    });
    liste->ActModifier->trigger();
    EXPECT_DOUBLE_EQ(taux(2025).toDouble(), 0.25);
    EXPECT_EQ(taux(2025, "FORCER_TAUX").toString(), QStringLiteral("T"));
}

// Ticked without the mouse (the keyboard's space, an accessibility tool): the rate follows the box.
TEST_F(ListeContFormPro, ABoxTickedWithoutAClickUnlocksTheRate)
{
    ouvrir(2025);
    OnNextModal([](QWidget* saisie) { VerifierForcageSansClic(saisie, QStringLiteral("EdTaux")); });
    liste->ActModifier->trigger();
}

TEST_F(ListeContFormPro, ADeletionNeedsNoCheckAndAsksOnlyWhenTheSettingsSaySo)
{
    // A quote dated in 2024 does not hold back the deletion here, whereas the list of rate sets
    // refuses to delete a year that has one.
    devis(QDate(2024, 3, 1));
    ouvrir(2024);
    liste->ActSupprimer->trigger();
    // Reading ANNEE itself tells a missing row from a row whose rate is null.
    EXPECT_TRUE(taux(2024, "ANNEE").isNull());
    EXPECT_TRUE(messages.calls().empty());
    EXPECT_TRUE(DonneesModifiees);

    ParamGeneraux->SetOpeConfSupp(true);
    // The cursor has to be on a known year before the second deletion, as the row it stood on is
    // gone.
    ASSERT_TRUE(MdContFormPro->TblContFormPro.Locate(QStringLiteral("ANNEE"), 2023));
    liste->ActSupprimer->trigger();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk),
        QStringList{QStringLiteral("Confirmez-vous la suppression de ce taux de contribution à la formation professionnelle ?")});
    EXPECT_EQ(taux(2023, "ANNEE").toInt(), 2023);
}

} // namespace
