// The VAT codes: the list by status, the switch of a code active or inactive, the default code
// moved in one transaction, the modification window's checks and the deletion's refusals.
#include "ColonnesGrille.h"
#include "AutrePoste.h"
#include "CodesTVAFixture.h"
#include "FTVA.h"
#include "Grille.h"
#include "MTVA.h"
#include "MBaseFactDev.h"
#include "ModalDriver.h"
#include "Navigation.h"
#include "TotauxDocument.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Kind = ScriptedMessages::Kind;

struct ListeTVA : CodesTVA {
    // The wait is shortened before the base SetUp runs, so it is already in force when the company
    // is opened.
    void SetUp() override
    {
        // A save on a row held by another workstation is refused once the wait is over: a short one.
        home.reglerAttenteVerrou(1);
        CodesTVA::SetUp();
    }
    QPointer<TFrmTVA> liste;

    void TearDown() override
    {
        if (liste)
            liste->close();
        CodesTVA::TearDown();
    }
    // Without a code the dataset stays on the row it opened on. With one it is moved there, and
    // the buttons of the list then act on that code.
    TFrmTVA* ouvrir(const QString& Code = {})
    {
        liste = new TFrmTVA;
        liste->show();
        if (!Code.isEmpty()) {
            EXPECT_TRUE(MdTVA->QrTVA.Locate(QStringLiteral("DF_TYPE_TVA"), Code));
        }
        return liste;
    }
    // Goes through the model of the grid, so it gives the codes left by the status filter, in the
    // order shown. Column 0 holds the code.
    QStringList codesAffiches()
    {
        QStringList codes;
        const QAbstractItemModel* modele = liste->DbgListe->model();
        for (int r = 0; r < modele->rowCount(); ++r)
            codes << modele->index(r, 0).data().toString();
        return codes;
    }
    // The condition is pasted into the SQL as it stands, so it must be a complete expression; "1 =
    // 1" counts the whole table.
    int nombre(const QString& Condition) { return valeur(QStringLiteral("SELECT COUNT(*) FROM TVA WHERE ") + Condition).toInt(); }
    // Every row but the code given, column by column, as the database holds it.
    QStringList autresLignes(const QString& Code)
    {
        QStringList lignes;
        TSQuery lecture;
        lecture.SetDatabase(&base());
        // The fixed order lets two readings be compared position by position, as the test that
        // saves the default code again does.
        lecture.SetSQL(QStringLiteral("SELECT * FROM TVA WHERE DF_TYPE_TVA <> :CODE ORDER BY DF_TYPE_TVA"));
        lecture.ParamByName(QStringLiteral("CODE")).SetAsString(Code);
        lecture.Open();
        for (; !lecture.Eof(); lecture.Next()) {
            QStringList valeurs;
            for (int i = 0; i < lecture.FieldCount(); ++i)
                valeurs << lecture.Fields(i).AsString();
            // Each row becomes a single string, so a failed comparison prints the whole row.
            lignes << valeurs.join(QLatin1Char('|'));
        }
        return lignes;
    }
    // "Modifier" on the current code, the action run on its window.
    void modifier(ModalAction Action)
    {
        // The action has to be registered first: the trigger opens the modal window and returns
        // only after it has closed. What follows a call to modifier therefore sees the result of
        // the save or of the cancel.
        OnNextModal(QStringLiteral("FrmAjoutModTVA"), std::move(Action));
        liste->ActModifier->trigger();
    }
};

TEST_F(ListeTVA, OpensOnTheActiveCodesAndAnEmptyFilterDisablesItsButtons)
{
    ouvrir();
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Paramétrer les taux de TVA"));
    EXPECT_TRUE(liste->RbActifs->isChecked());
    // The expected number is counted in the database, so adding a code to the starting data does
    // not break the test.
    EXPECT_EQ(codesAffiches().size(), nombre(QStringLiteral("ACTIF = 'T'")));
    EXPECT_EQ(codesAffiches().value(0), QStringLiteral("00"));

    ClickButton(liste, QStringLiteral("RbInactifs"));
    // The starting data has no inactive code, which gives the empty list whose buttons must be
    // disabled.
    EXPECT_TRUE(codesAffiches().isEmpty());
    for (QWidget* bouton : std::initializer_list<QWidget*>{liste->BtnSupprimer, liste->BtnModifier, liste->Navigation->BtnFirst,
             liste->Navigation->BtnPrec, liste->Navigation->BtnSuiv, liste->Navigation->BtnLast})
        EXPECT_FALSE(bouton->isEnabled()) << bouton->objectName().toStdString();

    ClickButton(liste, QStringLiteral("RbTous"));
    EXPECT_EQ(codesAffiches().size(), nombre(QStringLiteral("1 = 1")));
    EXPECT_TRUE(liste->BtnSupprimer->isEnabled());
    EXPECT_TRUE(liste->BtnModifier->isEnabled());
    // The list stands on its first row, so there is nothing to go back to, while the last row can
    // still be reached.
    EXPECT_FALSE(liste->Navigation->BtnFirst->isEnabled());
    EXPECT_TRUE(liste->Navigation->BtnLast->isEnabled());
}

TEST_F(ListeTVA, EveryColumnOfEveryCodeLiesWholeInsideTheGrid)
{
    TFrmTVA* fenetre = ouvrir();
    // Showing every status puts the inactive codes under the check too. Each helper returns the
    // columns at fault, so an empty list is the expected result.
    fenetre->RbTous->click();
    EXPECT_EQ(ColonnesHorsVue(*fenetre), QStringList());
    EXPECT_EQ(ColonnesCoupees(*fenetre), QStringList());
}

TEST_F(ListeTVA, ACodeSwitchedInactiveUnderTheActiveFilterLeavesTheGridAtOnce)
{
    ouvrir(QStringLiteral("03"));
    ClickButton(liste, QStringLiteral("BtnActiver"));
    // Checked without reopening the list or touching the filter: the switch itself has to refresh
    // the grid.
    EXPECT_FALSE(codesAffiches().contains(QStringLiteral("03")));
    EXPECT_EQ(tva(QStringLiteral("03"), "ACTIF").toString(), QStringLiteral("F"));

    ClickButton(liste, QStringLiteral("RbInactifs"));
    EXPECT_EQ(codesAffiches(), QStringList{QStringLiteral("03")});
    // The same button works both ways. The code is the only row left under this filter, so it is
    // the current one, and activating it empties the grid.
    ClickButton(liste, QStringLiteral("BtnActiver"));
    EXPECT_TRUE(codesAffiches().isEmpty());
    EXPECT_EQ(tva(QStringLiteral("03"), "ACTIF").toString(), QStringLiteral("T"));
}

TEST_F(ListeTVA, ANewDefaultCodeIsTheOnlyOneInTheTableTheCompanyAndMemory)
{
    // The company starts with "03" as default, so choosing "02" has to take the mark off one row
    // and put it on another.
    ouvrir(QStringLiteral("02"));
    modifier([](QWidget* fiche) {
        ClickButton(fiche, QStringLiteral("CbxDefault"));
        ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
    });
    // The count shows that the former default lost its mark; the next line shows which code has it
    // now.
    EXPECT_EQ(nombre(QStringLiteral("TVA_DEFAULT = 'T'")), 1);
    EXPECT_EQ(tva(QStringLiteral("02"), "TVA_DEFAULT").toString(), QStringLiteral("T"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT TVA_DEFAULT FROM ENTREPRISE")).toString(), QStringLiteral("02"));
    // The company object in memory must follow the table, as it is asked for the default without a
    // new read.
    EXPECT_EQ(Entreprise->WTVADefault(), QStringLiteral("02"));
    // The list is still on the code that was modified after the save.
    EXPECT_EQ(MdTVA->QrTVA.FieldByName(QStringLiteral("DF_TYPE_TVA")).AsString(), QStringLiteral("02"));
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(ListeTVA, AFailedCompanyWriteLeavesTheFormerDefaultEverywhere)
{
    ouvrir(QStringLiteral("02"));
    TDatabase autre;
    // A second connection changes the company row and keeps its transaction open. The VAT table
    // stays free, but the write to ENTREPRISE cannot get through and fails when the short wait is
    // over.
    VerrouillerAutrePoste(autre, base().Location, QStringLiteral("UPDATE ENTREPRISE SET ENT_RAISOC = 'ailleurs'"));
    modifier([&](QWidget* fiche) {
        ClickButton(fiche, QStringLiteral("CbxDefault"));
        ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
        // The failure is told once and the window stays open, so the entry is not lost.
        EXPECT_TRUE(fiche->isVisible());
        EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 1u);
        ClickButton(fiche, QStringLiteral("BtnFermer"));
    });
    // Ends the other workstation's transaction, which frees the company row and drops the name it
    // had written.
    autre.Rollback();
    EXPECT_EQ(nombre(QStringLiteral("TVA_DEFAULT = 'T'")), 1);
    // The mark is back on "03" in the table although only the company write was blocked: the two
    // writes stand or fall together.
    EXPECT_EQ(tva(QStringLiteral("03"), "TVA_DEFAULT").toString(), QStringLiteral("T"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT TVA_DEFAULT FROM ENTREPRISE")).toString(), QStringLiteral("03"));
    EXPECT_EQ(Entreprise->WTVADefault(), QStringLiteral("03"));
    // A change left pending on the company dataset could be written later by an unrelated save.
    EXPECT_FALSE(MdBaseFactDev->QrEntreprise.UpdatesPending());
}

TEST_F(ListeTVA, SavingTheDefaultCodeAgainChangesNoOtherRow)
{
    // Taken before the window opens, to be compared with the same reading after the save.
    const QStringList avant = autresLignes(QStringLiteral("03"));
    ouvrir(QStringLiteral("03"));
    modifier([](QWidget* fiche) {
        // The box is already ticked and is left alone, so the save goes through with the default
        // code unchanged and only the label new.
        EXPECT_TRUE(Control<QCheckBox>(fiche, QStringLiteral("CbxDefault"))->isChecked());
        TypeText(fiche, QStringLiteral("EdLibTVA"), QStringLiteral("NORMAL"), AfterTyping::Leave);
        ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
    });
    EXPECT_EQ(autresLignes(QStringLiteral("03")), avant);
    EXPECT_EQ(tva(QStringLiteral("03"), "DF_TVA_LIB").toString(), QStringLiteral("NORMAL"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT TVA_DEFAULT FROM ENTREPRISE")).toString(), QStringLiteral("03"));
}

TEST_F(ListeTVA, AZeroRateIsConfirmedAtEachSave)
{
    const QString question = QStringLiteral("Confirmez-vous la saisie d'un taux de TVA égal à 0.00% ?");
    ouvrir(QStringLiteral("00"));
    modifier([&](QWidget* fiche) {
        EXPECT_FALSE(Control<QLineEdit>(fiche, QStringLiteral("EdCodeTVA"))->isEnabled());
        EXPECT_FALSE(Control<QLineEdit>(fiche, QStringLiteral("EdTauxTVA"))->isEnabled());
        EXPECT_EQ(Control<QLineEdit>(fiche, QStringLiteral("EdTauxTVA"))->text(), QStringLiteral("0,00%"));
        // The refusal keeps the window open, so the same save can be tried again and accepted.
        // Each answer is prepared just before the click that uses it.
        messages.answer(false);
        ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(fiche->isVisible());
        messages.answer(true);
        ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
    });
    // Nothing is changed in this second window, yet the question comes again. With the no and the
    // yes of the first window, that makes three.
    modifier([&](QWidget* fiche) {
        messages.answer(true);
        ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
    });
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), (QStringList{question, question, question}));
    EXPECT_FALSE(MdTVA->QrTVA.UpdatesPending());
}

TEST_F(ListeTVA, AnEndOfApplicationNeedsItsDateAndTheRateApplicableAgainClearsIt)
{
    ouvrir(QStringLiteral("01"));
    modifier([&](QWidget* fiche) {
        auto* date = Control<QLineEdit>(fiche, QStringLiteral("EdDateFinApplic"));
        EXPECT_FALSE(date->isEnabled());
        // The box says that the rate still applies. This click clears it, which opens the date
        // box, and the save is then refused because the date is empty.
        ClickButton(fiche, QStringLiteral("CbxTauxApplicable"));
        EXPECT_TRUE(date->isEnabled());
        ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            QStringList{QStringLiteral("Si vous cochez une date de fin d'application pour ce taux de TVA, vous devez rensigner la date associée, "
                                       "Veuillez vérifier votre saisie")});
        EXPECT_EQ(fiche->focusWidget(), date);
        // A date is typed only so that ticking the box again has something to clear. The save then
        // stores an active code with a null date.
        TypeText(date, QStringLiteral("31/12/2025"), AfterTyping::Leave);
        ClickButton(fiche, QStringLiteral("CbxTauxApplicable"));
        EXPECT_FALSE(date->isEnabled());
        EXPECT_TRUE(date->text().isEmpty());
        ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
    });
    EXPECT_EQ(tva(QStringLiteral("01"), "DF_CODE_ACTIF").toString(), QStringLiteral("T"));
    EXPECT_TRUE(tva(QStringLiteral("01"), "DF_DATE_FIN_APPLIC").isNull());

    // The same path without going back: the rate is ended with its date, and both are stored.
    modifier([&](QWidget* fiche) {
        ClickButton(fiche, QStringLiteral("CbxTauxApplicable"));
        TypeText(fiche, QStringLiteral("EdDateFinApplic"), QStringLiteral("31/12/2025"), AfterTyping::Leave);
        ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
    });
    EXPECT_EQ(tva(QStringLiteral("01"), "DF_CODE_ACTIF").toString(), QStringLiteral("F"));
    EXPECT_EQ(tva(QStringLiteral("01"), "DF_DATE_FIN_APPLIC").toDate(), QDate(2025, 12, 31));
}

TEST_F(ListeTVA, LabelsAreTypedInCapitalsAndCancellingAlwaysAsks)
{
    ouvrir(QStringLiteral("02"));
    modifier([&](QWidget* fiche) {
        TypeText(fiche, QStringLiteral("EdLibTVA"), QStringLiteral("taux réduit"), AfterTyping::Leave);
        TypeText(fiche, QStringLiteral("EdDescription"), QStringLiteral("restauration"), AfterTyping::Leave);
        // The accented letter is capitalised too: "réduit" becomes "RÉDUIT".
        EXPECT_EQ(Control<QLineEdit>(fiche, QStringLiteral("EdLibTVA"))->text(), QStringLiteral("TAUX RÉDUIT"));
        ClickButton(fiche, QStringLiteral("BtnEnregistrer"));
    });
    EXPECT_EQ(tva(QStringLiteral("02"), "DF_TVA_LIB").toString(), QStringLiteral("TAUX RÉDUIT"));
    EXPECT_EQ(tva(QStringLiteral("02"), "DESCRIPTION").toString(), QStringLiteral("RESTAURATION"));

    // The settings do not ask before a cancel; this window does all the same.
    modifier([&](QWidget* fiche) {
        TypeText(fiche, QStringLiteral("EdLibTVA"), QStringLiteral("autre"), AfterTyping::Leave);
        // Answering no returns to the entry, and answering yes closes the window. That makes the
        // two questions counted below.
        messages.answer(false);
        ClickButton(fiche, QStringLiteral("BtnAnnuler"));
        EXPECT_TRUE(fiche->isVisible());
        messages.answer(true);
        ClickButton(fiche, QStringLiteral("BtnAnnuler"));
    });
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), 2u);
    EXPECT_EQ(tva(QStringLiteral("02"), "DF_TVA_LIB").toString(), QStringLiteral("TAUX RÉDUIT"));
    // The dataset must have dropped the typed label as well, not only the database.
    EXPECT_EQ(MdTVA->QrTVA.FieldByName(QStringLiteral("DF_TVA_LIB")).AsString(), QStringLiteral("TAUX RÉDUIT"));
}

TEST_F(ListeTVA, ARateTheCodesWriteIsTheRateTheNextDocumentLineTakes)
{
    // The document lines live in a dataset in memory, which is created here if no document has
    // done so yet.
    TClientDataSet& lignes = MdBaseFactDev->CdsLigFact;
    if (!lignes.Active())
        lignes.CreateDataSet();
    // A line excluding VAT of 100.00 posted as the documents post theirs: its price including VAT.
    const auto prixTTC = [&] {
        lignes.Append();
        lignes.FieldByName(QStringLiteral("FACTURER_TTC")).SetAsString(QStringLiteral("F"));
        lignes.FieldByName(QStringLiteral("ART_PU_HT")).SetAsFloat(100);
        lignes.FieldByName(QStringLiteral("ART_QTE")).SetAsFloat(1);
        lignes.FieldByName(QStringLiteral("DF_TYPE_TVA")).SetAsString(QStringLiteral("02"));
        lignes.Post();
        // Read after Post, because the price including VAT is worked out from the price, the code
        // and its rate when the line is posted.
        return lignes.FieldByName(QStringLiteral("ART_PU")).AsFloat();
    };
    // Code "02" starts at 10%, so 100.00 gives 110.00. This first line also makes the rate be used
    // once before it changes, so a former rate kept in memory would show in the second line.
    EXPECT_NEAR(prixTTC(), 110, 1e-9);
    ouvrir(QStringLiteral("02"));
    // The window shows the rate without letting it be typed: the module writes it.
    MdTVA->QrTVA.Edit();
    MdTVA->QrTVA.FieldByName(QStringLiteral("DF_TVA_POURC")).SetAsFloat(7);
    MdTVA->QrTVA.Post();
    EXPECT_DOUBLE_EQ(tva(QStringLiteral("02"), "DF_TVA_POURC").toDouble(), 7);
    // With the rate at 7%, the same line gives 107.00 without the company being opened again.
    EXPECT_NEAR(prixTTC(), 107, 1e-9);
    EXPECT_DOUBLE_EQ(TauxTVACode(QStringLiteral("02")), 7);
}

TEST_F(ListeTVA, OnlyADeletableCodeThatNothingUsesIsDeleted)
{
    // Codes "04" and "05" are made deletable, while "03" is left as it is and stands for the
    // forbidden case.
    sql(QStringLiteral("UPDATE TVA SET DF_SUPP_POSSIBLE = 'T' WHERE DF_TYPE_TVA IN ('04', '05')"));
    // One order line uses "04", so that code is deletable by its own mark but still in use.
    sql(QStringLiteral("INSERT INTO LIGNE_CF (DF_NUM, DF_TYPE, DF_LIG, DF_TYPE_TVA) VALUES ('CF-1', 'CF', 1, '04')"));
    const struct {
        const char* Code;
        QString Refus;
    } cas[] = {
        {"03", QStringLiteral("La suppression de ce code de TVA est interdite")},
        {"04", QStringLiteral("Ce code de TVA étant utilisé dans l'application, sa suppression est interdite")},
        {"05", QString()},
    };
    ouvrir();
    for (const auto& c : cas) {
        const QString code = QString::fromLatin1(c.Code);
        SCOPED_TRACE(c.Code);
        messages.clear();
        // An ASSERT, because going on after a failed search would delete whatever row is current.
        ASSERT_TRUE(MdTVA->QrTVA.Locate(QStringLiteral("DF_TYPE_TVA"), code));
        liste->ActSupprimer->trigger();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Refus.isEmpty() ? QStringList{} : QStringList{c.Refus});
        // No question is expected even for the deletion that succeeds, as SetUp turned the
        // confirmation off.
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{});
        // The code read from its own row is null only when the row is gone. The grid must agree
        // with the table in each case.
        EXPECT_EQ(tva(code, "DF_TYPE_TVA").isNull(), c.Refus.isEmpty());
        EXPECT_EQ(codesAffiches().contains(code), !c.Refus.isEmpty());
    }
}

} // namespace
