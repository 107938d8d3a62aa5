// The schedule list and its entry window, offscreen on a real database.
#include "FAjoutModEcheancePai.h"
#include "FEcheancePai.h"
#include "ImportEcheances.h"
#include "LectureListe.h"
#include "MEcheancePai.h"
#include "ModalDriver.h"
#include "ParametersFixture.h"
#include "VclDerivControles.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QLineEdit>
#include "Horloge.h"

#include <QPushButton>

namespace {

using Kind = ScriptedMessages::Kind;

// Drives the list of schedules and its entry window as a user would, with the clock stopped on 15
// April 2025. The windows are modal, so each test hands OnNextModal() a function that works inside
// the window, copies what it sees into local variables and closes it; the expectations follow once
// the click that opened it has returned. Closing the list runs the import of the due instalments,
// which the tests check in the expense book.
struct ListeEcheancier : ParametersFixture {
    void SetUp() override
    {
        ParametersFixture::SetUp();
        HorlogeProgramme = [] { return QDateTime(QDate(2025, 4, 15), QTime(9, 0)); };
        sql(QStringLiteral("INSERT INTO EXERCICES (ID, DT_DEB_EX, DT_FIN_EX, EX_CLOTURE) VALUES (1, '2025-01-01', '2025-12-31', 'F')"));
        sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
        // The payment and expense types fill the choices of the entry window, where the tests look
        // them up by these labels and later find the code, such as LOYER, in the stored row.
        sql(QStringLiteral("INSERT INTO TYPE_PAIEMENT (CODE, LIBELLE) VALUES ('VIR', 'Virement')"));
        sql(QStringLiteral("INSERT INTO TYPE_DEPENSE (CODE_TYP_DEP, LIB_TYP_DEP, SUPP_POSS, SAISIE_ACHAT) VALUES ('LOYER', 'Loyers', 'T', 'T')"));
    }
    // A monthly rent of place UE from 31/01/2025.
    void loyer()
    {
        // The row is written in SQL because the module would refuse it: place UE does not go with
        // VAT type 03 when a schedule is posted. The account comes from the same statement, so
        // without any expense account nothing would be inserted.
        sql(QStringLiteral("INSERT INTO ECHEANCIER (PERIODE, DATE_DEBUT, AC_REF, RBA_NOM, AC_MONTANT, AC_MONTANT_HT, DF_TYPE_TVA, COMPTE, LIEU_OPER) "
                           "SELECT FIRST 1 '04', '2025-01-31', 'Loyer', 'BANQUE', 120, 100, '03', NUMERO, 'UE' FROM PLAN_COMPTABLE "
                           "WHERE TYPE_COMPTE = 'Dépenses' ORDER BY NUMERO"));
    }
    void TearDown() override
    {
        HorlogeProgramme = nullptr;
        ParametersFixture::TearDown();
    }
};

TEST_F(ListeEcheancier, ModifyingLocksPeriodicityAndStartAndClosingImportsTheDueInstalments)
{
    loyer();
    // The setting and the entity must be in place before the windows open, as the entity panel is
    // expected to be visible and already filled.
    ParamGeneraux->SetMultiEntites(true);
    sql(QStringLiteral("UPDATE ECHEANCIER SET ENTITE_RAISOC = 'Boutique du port'"));
    TFrmEcheancePai liste;
    // The window is a local variable. If closing it also deleted it, the destructor would run a
    // second time at the end of the test.
    liste.setAttribute(Qt::WA_DeleteOnClose, false);
    liste.show();
    EXPECT_EQ(TextesColonne(&liste, QStringLiteral("DbgListe"), 0), QStringList{QStringLiteral("31/01/2025")});
    EXPECT_EQ(TextesColonne(&liste, QStringLiteral("DbgListe"), 2), QStringList{QStringLiteral("Mensuelle")});
    EXPECT_TRUE(liste.LblSupprimer->isEnabled());

    // These start at the failing value, so the test also fails if the entry window never opens.
    bool verrouille = false;
    bool autreEntite = false;
    QString tva;
    // Registered before the click, because the click does not return until the modal window has
    // been closed, and that is done by this function.
    OnNextModal(QStringLiteral("FrmAjoutModEcheancePai"), [&](QWidget* fenetre) {
        auto& saisie = *static_cast<TFrmAjoutModEcheancePai*>(fenetre);
        verrouille = !saisie.EdPeriodicite->isEnabled() && !saisie.EdAcDate->isEnabled();
        autreEntite
            = saisie.PnlEntite->isVisible() && saisie.CbxEntite->isChecked() && saisie.EdAideEntite->text() == QStringLiteral("Boutique du port");
        // A schedule of place UE is offered the VAT codes of that place.
        tva = MdEcheancePai->QrTVA.ParamByName(QStringLiteral("LIEU_OPER")).AsString();
        saisie.BtnFermer->click();
    });
    liste.BtnModifier->click();
    EXPECT_TRUE(verrouille);
    EXPECT_TRUE(autreEntite);
    EXPECT_EQ(tva, QStringLiteral("UE"));

    // Closing the list starts the import, which asks whether to show the log, so the refusal must
    // be prepared first. The three instalments are those of 31/01, 28/02 and 28/03.
    messages.answer(false);
    liste.BtnFermer->click();
    EXPECT_EQ(
        messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("<B>3 échéances de paiement </B> ont été insérées dans le livre de dépenses")});
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ACHAT WHERE BASCULE_COMPTA = 'T'")).toInt(), 3);
}
// The entry of the item of that text, with the keys as the user chooses it.
void choisir(QWidget* Fenetre, const char* Boite, const QString& Texte)
{
    auto* boite = Control<TSDBLookupComboBox>(Fenetre, QString::fromLatin1(Boite));
    const int index = boite->findText(Texte);
    // A failed assertion leaves this function only; the caller goes on with the other fields, so a
    // missing item may cause further failures after this one.
    ASSERT_GE(index, 0) << Boite << " " << Texte.toStdString();
    boite->setFocus();
    // The keys go one item at a time from wherever the box stands, an index of -1 included, which
    // lies above the first item and so leads down. The loop relies on each key moving the
    // selection.
    while (boite->currentIndex() != index)
        QTest::keyClick(boite, boite->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
}

TEST_F(ListeEcheancier, ANewScheduleTypedInTheWindowIsWrittenWithItsTotal)
{
    const QString categorie
        = valeur(QStringLiteral("SELECT FIRST 1 NOM_A_AFFICHER FROM PLAN_COMPTABLE WHERE TYPE_COMPTE = 'Dépenses' ORDER BY NOM_A_AFFICHER"))
              .toString();
    TFrmEcheancePai liste;
    liste.setAttribute(Qt::WA_DeleteOnClose, false);
    liste.show();
    // The list is empty at this point, so there is nothing to modify.
    EXPECT_FALSE(liste.BtnModifier->isEnabled());
    QString total;
    bool recuperable = true;
    OnNextModal(QStringLiteral("FrmAjoutModEcheancePai"), [&](QWidget* w) {
        choisir(w, "EdPeriodicite", QStringLiteral("Mensuelle"));
        TypeText(w, QStringLiteral("EdAcDate"), QStringLiteral("01/05/2025"), AfterTyping::Leave);
        choisir(w, "EdAcTypDep", QStringLiteral("Loyers"));
        TypeText(w, QStringLiteral("EdReference"), QStringLiteral("Assurance"), AfterTyping::Leave);
        TypeText(w, QStringLiteral("EdacNature"), QStringLiteral("Assurance du local"), AfterTyping::Leave);
        choisir(w, "EdRbaNom", QStringLiteral("BANQUE"));
        choisir(w, "EdModePaiement", QStringLiteral("Virement"));
        choisir(w, "EdCategorie", categorie);
        // The exempt type is chosen for a moment only to see that the recoverable VAT box is
        // disabled; the type at 20 % that replaces it is the one stored.
        choisir(w, "EdTVA", QStringLiteral("EXONERE OU NON SOUMIS A LA TVA"));
        recuperable = Control<QCheckBox>(w, QStringLiteral("CbxTVARecup"))->isEnabled();
        choisir(w, "EdTVA", QStringLiteral("TAUX NORMAL 20 %"));
        // The amount typed excludes VAT. The total is read after leaving the field and before
        // saving: 50 at 20 % shows 60,00.
        TypeText(w, QStringLiteral("EdAcMontant"), QStringLiteral("50"), AfterTyping::Leave);
        total = Control<QLineEdit>(w, QStringLiteral("EdMontantTTC"))->text();
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
    });
    liste.BtnCreer->click();
    EXPECT_FALSE(recuperable);
    EXPECT_EQ(total, QStringLiteral("60,00"));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('\n')).toStdString();
    // The place was not typed, so France comes from the defaults of a new schedule. The account is
    // turned back into its displayed name to compare it with the category chosen.
    EXPECT_EQ(
        valeur(QStringLiteral("SELECT PERIODE || '|' || CAST(DATE_DEBUT AS DATE) || '|' || AC_TYPE_DEP || '|' || CAST(AC_MONTANT AS NUMERIC(18, 2)) "
                              "|| '|' || DF_TYPE_TVA || '|' || LIEU_OPER || '|' || (SELECT NOM_A_AFFICHER FROM PLAN_COMPTABLE WHERE NUMERO = COMPTE) "
                              "FROM ECHEANCIER"))
            .toString(),
        QStringLiteral("04|2025-05-01|LOYER|60.00|03|France|") + categorie);
    // The list shows the new schedule without being opened again.
    EXPECT_EQ(TextesColonne(&liste, QStringLiteral("DbgListe"), 3), QStringList{QStringLiteral("Assurance")});

    // Not due yet: closing the list writes nothing and asks nothing.
    liste.BtnFermer->click();
    EXPECT_TRUE(messages.textsOf(Kind::InfoAsk).isEmpty());
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ACHAT")).toInt(), 0);
}
TEST_F(ListeEcheancier, TheDetailWindowListsTheGeneratedExpensesNewestFirst)
{
    loyer();
    // The expenses are generated before the list opens, so the detail window has something to
    // show.
    GenererEcheances();
    TFrmEcheancePai liste;
    liste.setAttribute(Qt::WA_DeleteOnClose, false);
    liste.show();
    QStringList dates, montants;
    OnNextModal(QStringLiteral("FrmAjoutModEcheancePai"), [&](QWidget* saisie) {
        // The handler of the inner window is registered from within the outer one, just before the
        // click that opens it. The detail closes first, then the entry window, and only then does
        // the click on BtnModifier return.
        OnNextModal(QStringLiteral("FrmDetailEcheance"), [&](QWidget* detail) {
            dates = TextesColonne(detail, QStringLiteral("DbgListe"), 1);
            montants = TextesColonne(detail, QStringLiteral("DbgListe"), 4);
            ClickButton(detail, QStringLiteral("BtnFermer"));
        });
        ClickButton(saisie, QStringLiteral("BtnDetailEcheances"));
        ClickButton(saisie, QStringLiteral("BtnFermer"));
    });
    liste.BtnModifier->click();
    EXPECT_EQ(dates, (QStringList{QStringLiteral("28/03/2025"), QStringLiteral("28/02/2025"), QStringLiteral("31/01/2025")}));
    EXPECT_EQ(montants, QStringList(3, QStringLiteral("120,00")));
}
} // namespace
