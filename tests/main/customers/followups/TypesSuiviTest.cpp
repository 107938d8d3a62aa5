// The follow-up types list and its entry window on a company opened the program's way: the checks
// of a new type in their order, the number drawn from the database, the deletion guard of a type
// in use, and a type added while the list is closed.
#include "FAjoutModTypeSuivi.h"
#include "Grille.h"
#include "FTypeSuivi.h"
#include "MTypeSuivi.h"
#include "ModalDriver.h"
#include "SuivisFixture.h"
#include "UClassesParam.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Opens the type list only when a test asks for it, so rows can be stored beforehand and one test
// can run with no list at all.
struct TypesSuivi : SuivisFixture {
    std::unique_ptr<TFrmTypeSuivi> liste;

    void TearDown() override
    {
        // The list and its module go before the base closes the company.
        liste.reset();
        SuivisFixture::TearDown();
    }
    void ouvrirListe()
    {
        liste = std::make_unique<TFrmTypeSuivi>();
        // The unique_ptr owns the window; if closing also deleted it, reset would delete it a
        // second time.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    void type(int Id, const QString& Libelle) { inserer(QStringLiteral("SUIVI"), {{QStringLiteral("ID"), Id}, {QStringLiteral("SUIVI"), Libelle}}); }
    // A follow-up of a customer of that type.
    void suivi(int Id, int Type)
    {
        // Each follow-up brings its own customer, named after its number: 1 gives CL1. Distinct
        // numbers therefore keep both the follow-ups and the customers apart.
        client(QStringLiteral("CL%1").arg(Id), QStringLiteral("DUPONT"));
        inserer(QStringLiteral("CLI_SUIV"),
            {{QStringLiteral("ID"), Id}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL%1").arg(Id)}, {QStringLiteral("CLI_TYPE_SUIVI"), Type},
                {QStringLiteral("CLI_RESUME"), QStringLiteral("Appel")}, {QStringLiteral("STATUS"), 0}});
    }
    int nombre(const QString& Libelle)
    {
        // Counts in the table rather than in the list, so the answer does not depend on what the
        // window shows.
        return valeur(QStringLiteral("SELECT COUNT(*) FROM SUIVI WHERE SUIVI = :S"), {{QStringLiteral("S"), Libelle}}).toInt();
    }
    // Moves the list to the row of that name, because the deletion button acts on the current row.
    bool aller(const QString& Libelle) { return liste->Module->QrTypeSuivi.Locate(QStringLiteral("SUIVI"), Libelle); }
};

} // namespace

TEST_F(TypesSuivi, ANewTypeIsCheckedThenNumberedFromTheDatabase)
{
    // A number stored by hand, without going through the program, so the next one drawn must be 5
    // and not collide with it.
    type(4, QStringLiteral("Visite"));
    ouvrirListe();
    OnNextModal([](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModTypeSuivi*>(fenetre);
        EXPECT_EQ(d->EdLibelle->maxLength(), 30);
        // Three saves in one window: blanks count as an empty label, "Visite" is already stored,
        // and "Intervention" passes. The field is cleared each time because keyClicks adds to what
        // is there.
        for (const char* saisi : {"   ", "Visite", "Intervention"}) {
            d->EdLibelle->clear();
            QTest::keyClicks(d->EdLibelle, QString::fromUtf8(saisi));
            ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        }
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    ExpectModalStepsDone();
    // One message per refused save, in the order of the entries; the third save adds none.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("Le champ \"<B>SUIVI</B>\" est obligatoire"),
            QStringLiteral("Le code saisi existe déjà, veuillez vérifier votre saisie")}));
    // The sequence catches up with the types already stored; the refused saves drew no number.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ID FROM SUIVI WHERE SUIVI = 'Intervention'")).toInt(), 5);
    EXPECT_EQ(nombre(QStringLiteral("Visite")), 1);
    // After the save the list stands on the new type, not on the row it held before.
    EXPECT_EQ(liste->Module->QrTypeSuivi.FieldByName(QStringLiteral("SUIVI")).AsString(), QStringLiteral("Intervention"));
}

TEST_F(TypesSuivi, ATypeInUseStaysAndAnUnusedOneGoesAfterTheQuestion)
{
    type(1, QStringLiteral("Appel"));
    type(2, QStringLiteral("Visite"));
    // Makes type 1 used and leaves type 2 free, the only difference that matters to the guard.
    suivi(1, 1);
    ouvrirListe();
    ASSERT_TRUE(aller(QStringLiteral("Appel")));
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    // The refusal comes from the guard itself, as confirmations are still off at this point.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("Ce type d'assistance  est utilisé dans le fichier client, <B>suppression impossible</B>")});
    EXPECT_EQ(nombre(QStringLiteral("Appel")), 1);

    ParamGeneraux->SetOpeConfSupp(true);
    const QString question = QStringLiteral("Confirmez-vous la suppression de ce type d'assistance et/ou suivi client ?");
    // No first, then yes, on the same unused type: its count stays at 1, then falls to 0.
    for (const bool oui : {false, true}) {
        SCOPED_TRACE(oui);
        messages.clear();
        messages.answer(oui);
        // Searched again in each round, so the click is sure to aim at "Visite" wherever the
        // previous round left the list.
        ASSERT_TRUE(aller(QStringLiteral("Visite")));
        QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
        // value(0) gives an empty text when no question was asked, so the comparison fails instead
        // of reading past the end of the list.
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk).value(0), question);
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
        EXPECT_EQ(nombre(QStringLiteral("Visite")), oui ? 0 : 1);
    }
}

TEST_F(TypesSuivi, AnEmptyListOffersOnlyTheCreationEvenOnADoubleClick)
{
    ouvrirListe();
    EXPECT_FALSE(liste->BtnSupprimer->isEnabled());
    // The edit action is checked as well as the button, since a double click could otherwise try
    // to modify a row that does not exist.
    EXPECT_FALSE(liste->ActModifier->isEnabled());
    // Queued without a window name; the cast below relies on the type entry window being the one
    // that opens.
    OnNextModal([](QWidget* fenetre) {
        QTest::keyClicks(static_cast<TFrmAjoutModTypeSuivi*>(fenetre)->EdLibelle, QStringLiteral("Appel"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    liste->DbgListe->DoubleClicHorsLignes();
    ExpectModalStepsDone();
    EXPECT_EQ(nombre(QStringLiteral("Appel")), 1);
    // The first row created makes deletion available without reopening the list.
    EXPECT_TRUE(liste->BtnSupprimer->isEnabled());
}

TEST_F(TypesSuivi, ATypeAddedWithoutTheListIsSavedAndTheModuleGone)
{
    // Stands in for the window that asks for a type; no list is created in this test.
    QWidget appelant;
    OnNextModal([](QWidget* fenetre) {
        QTest::keyClicks(static_cast<TFrmAjoutModTypeSuivi*>(fenetre)->EdLibelle, QStringLiteral("Maintenance"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    AjouterTypeSuivi(&appelant);
    ExpectModalStepsDone();
    EXPECT_EQ(nombre(QStringLiteral("Maintenance")), 1);
    // With no list to keep it, the module made for this entry must be gone on return, its global
    // pointer back to null.
    EXPECT_EQ(MdTypeSuivi, nullptr);
}

TEST_F(TypesSuivi, TheStatesOfAFollowUpAreShipped)
{
    // No test row is written here, so the states come with the company itself. The inner query
    // sorts them by number before LIST joins them into one text, and these numbers are the ones
    // follow-ups store in STATUS.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(ID || '=' || STATUT, ';') FROM (SELECT ID, STATUT FROM STATUT ORDER BY ID)")).toString(),
        QStringLiteral("0=Non démarrée;1=Différée;2=En cours;3=Terminée"));
}
