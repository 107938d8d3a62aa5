// The two pickers of a new credit note driven by their control names: the invoices it may refund
// and their searches, and the choice of the lines and fees to refund with its refusals.
#include "FacturesFixture.h"

#include "DialoguesDocument.h"
#include "FAideFacture.h"
#include "FAideLigFact.h"
#include "MBaseFactDev.h"
#include "ModalDriver.h"
#include "UClassesParam.h"
#include "VerificationRecherche.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using Kind = ScriptedMessages::Kind;

// Reads one column from the model and not from the screen, so rows scrolled out of view count too,
// in the order of the grid. With another role, such as the check state, the value comes back as
// its number in text form.
QStringList Colonne(QWidget* Fenetre, const char* Grille, int Numero, int Role = Qt::DisplayRole)
{
    QStringList textes;
    const QAbstractItemModel* modele = Control<QTableView>(Fenetre, QString::fromLatin1(Grille))->model();
    for (int r = 0; r < modele->rowCount(); ++r)
        textes << modele->index(r, Numero).data(Role).toString();
    return textes;
}

QString Texte(QWidget* Fenetre, const char* Nom)
{
    return Control<QLabel>(Fenetre, QString::fromLatin1(Nom))->text();
}

// Prepares invoices for the first picker and a set of invoice lines for the second. The line
// picker works on the shared CdsLigFact of MdBaseFactDev, so the tests fill that set before
// opening it and read the ticks back from it afterwards.
struct SelecteursAvoir : Factures {
    void SetUp() override
    {
        Factures::SetUp();
        if (HasFatalFailure())
            return;
        // Turned on so that the reference search and its column are there to test; one test below
        // turns it off again.
        ParamGeneraux->SetSaisieReference(true);
        // The year before, still open so that its receipts can be written; a test closes it.
        inserer(QStringLiteral("EXERCICES"),
            {{QStringLiteral("ID"), 2}, {QStringLiteral("DT_DEB_EX"), QDate(2025, 1, 1)}, {QStringLiteral("DT_FIN_EX"), QDate(2025, 12, 31)},
                {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
    }

    // An invoice of that state ("T"/"F" validated, then cancelled), with a receipt or not, dated
    // in its own year.
    void facture(const QString& Num, const char* Etat, bool Recette, const QString& Nom, const QString& Objet = {}, int Exercice = 1,
        const QString& Type = QStringLiteral("FA"))
    {
        // Etat is read by position: "TF" is validated and not cancelled, "FF" a draft, "TT"
        // validated then cancelled. Both characters must be given. Exercice 1 is the current year,
        // and 2 the year 2025 added by SetUp.
        document(Num, Type, {{1, 10, 10}},
            {{QStringLiteral("DF_VALIDE"), QString(QLatin1Char(Etat[0]))}, {QStringLiteral("DF_ANNULEE"), QString(QLatin1Char(Etat[1]))},
                {QStringLiteral("CLI_RAISOC"), Nom}, {QStringLiteral("DF_REF"), Objet}, {QStringLiteral("ID_EXERCICE"), Exercice}});
        // The counter gives each receipt its own ID within the test. For year 2 the date goes back
        // one year, so that the receipt falls inside the 2025 year it is filed under.
        if (Recette)
            inserer(QStringLiteral("RECETTE"),
                {{QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("ID"), ++recettes_}, {QStringLiteral("ORDER_ID"), 1},
                    {QStringLiteral("DF_NUM"), Num}, {QStringLiteral("TYPE_DF"), Type},
                    {QStringLiteral("RC_DATE"), Exercice == 2 ? Jour.addYears(-1) : Jour}, {QStringLiteral("RC_MONTANT"), 10.0}});
    }

    // The invoice's lines in the work set, as the start of a credit note leaves them: each its
    // code and its net amount.
    void lignesFacture(std::initializer_list<std::pair<const char*, double>> Lignes)
    {
        // The set belongs to a shared module and may still be open from an earlier call, as in the
        // tests that loop over cases. It is then emptied; it is created only when closed.
        TClientDataSet& l = MdBaseFactDev->CdsLigFact;
        if (l.Active())
            l.EmptyDataSet();
        else
            l.CreateDataSet();
        // Keeps the BeforePost handler out of the way while rows are written by hand. The guard
        // lasts until the function returns, so it covers every Post of the loop.
        const TEvenementCoupe avant(l.BeforePost);
        int n = 0;
        for (const auto& [code, net] : Lignes) {
            l.Append();
            l.FieldByName(QStringLiteral("DF_NB_LIG")).SetAsInteger(++n);
            l.FieldByName(QStringLiteral("DF_LIG")).SetAsInteger(n);
            l.FieldByName(QStringLiteral("ART_DESIGNATION_TXT")).SetAsString(QStringLiteral("Ligne %1").arg(n));
            // With a quantity of 1 and no tax added, unit price, net and gross are the same
            // figure, so the totals the tests expect are plain sums of the amounts given.
            l.FieldByName(QStringLiteral("ART_QTE")).SetAsFloat(1);
            l.FieldByName(QStringLiteral("ART_PU_HT")).SetAsFloat(net);
            l.FieldByName(QStringLiteral("DF_MNT_LIG_HT")).SetAsFloat(net);
            l.FieldByName(QStringLiteral("DF_MNT_LIG_TTC")).SetAsFloat(net);
            l.FieldByName(QStringLiteral("FACTURER_TTC")).SetAsString(QStringLiteral("F"));
            // No line starts ticked, so the dialog's total starts at 0,00 and each tick found
            // later comes from the test's own clicks.
            l.FieldByName(QStringLiteral("SELECTED")).SetAsString(QStringLiteral("F"));
            {
                // The code is set with its validation held off, since these codes are made up for
                // the test and have no article inserted for them. The inner block ends the guard
                // right after the assignment, before the row is posted.
                const TEvenementCoupe validation(l.FieldByName(QStringLiteral("ART_CODE")).OnValidate);
                l.FieldByName(QStringLiteral("ART_CODE")).SetAsString(QString::fromLatin1(code));
            }
            l.Post();
        }
        // Puts the set back on its first line, where the dialog opens: one click on "BtnSuiv" then
        // reaches the second line.
        l.First();
    }
    // The lines left ticked, by code.
    QStringList cochees()
    {
        // Reads the ticks from the shared set and not from the grid, so it works both while the
        // dialog is open and after it has closed. The codes come in record order, and an empty set
        // gives an empty list.
        QStringList codes;
        TClientDataSet& l = MdBaseFactDev->CdsLigFact;
        for (int r = 0; r < l.RecordCount(); ++r)
            l.WithRecord(r, [&] {
                if (l.FieldByName(QStringLiteral("SELECTED")).AsString() == QLatin1String("T"))
                    codes << l.FieldByName(QStringLiteral("ART_CODE")).AsString();
            });
        return codes;
    }

    // The fees of the line picker as it returns them.
    struct TFrais {
        // Both fees start unticked, with the amounts of the invoice: 10 for port and 4 for
        // dossier. They are the upper limits on the way in and the amounts to refund on the way
        // out.
        bool Port = false, Dossier = false;
        double MntPort = 10, MntDossier = 4;
    };
    bool choisir(TFrais& Frais, const QString& TypeRemise = QStringLiteral("A"), double Remise = 0)
    {
        // The four fee members are handed over directly and changed by the dialog, so a test reads
        // the result in the TFrais it passed. TypeRemise and Remise are only shown: "P" gives a
        // "%" label and "M" a "€" one.
        return SelectLignesAvoir(TypeRemise, Remise, Frais.Port, Frais.Dossier, Frais.MntPort, Frais.MntDossier);
    }

private:
    int recettes_ = 0;
};

} // namespace

TEST_F(SelecteursAvoir, TheInvoicePickerListsOnlyValidatedUncancelledInvoicesWithAReceiptOfEveryYear)
{
    // Only this invoice and the 2025 one meet all the conditions. Each of the others misses a
    // single one: no receipt, not validated, cancelled, or of type AV.
    facture(QStringLiteral("FA-2026-00001"), "TF", true, QStringLiteral("Alpha"));
    facture(QStringLiteral("FA-2026-00002"), "TF", false, QStringLiteral("Sans recette"));
    facture(QStringLiteral("FA-2026-00003"), "FF", true, QStringLiteral("Brouillon"));
    facture(QStringLiteral("FA-2026-00004"), "TT", true, QStringLiteral("Annulée"));
    facture(QStringLiteral("FA-2025-00007"), "TF", true, QStringLiteral("Beta"), {}, 2);
    // The year is closed only once its invoice and receipt are written. The picker must still list
    // them.
    sql(QStringLiteral("UPDATE EXERCICES SET EX_CLOTURE = 'T' WHERE ID = 2"));
    facture(QStringLiteral("AV-2026-00001"), "TF", true, QStringLiteral("Avoir"), {}, 1, QStringLiteral("AV"));
    QString num;
    int exercice = 0;
    // Starts at the opposite of the expected result, so the check at the end proves that the
    // picker sets it.
    bool sansReglement = true;
    // The step is registered before the call that opens the dialog, because SelectFactureAvoir
    // returns only once the dialog is closed.
    OnNextModal(QStringLiteral("FrmAideFacture"), [](QWidget* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Sélectionner la facture à l'origine de l'avoir"));
        // The more recent invoice comes first.
        EXPECT_EQ(Colonne(f, "DbgExercice", 0), (QStringList{QStringLiteral("FA-2026-00001"), QStringLiteral("FA-2025-00007")}));
        EXPECT_EQ(Colonne(f, "DbgExercice", 1).value(0), QStringLiteral("10/03/2026"));
        EXPECT_EQ(f->focusWidget(), Control<QWidget>(f, QStringLiteral("EdRechNum")));
        auto* suivant = Control<QPushButton>(f, QStringLiteral("BtOK"));
        EXPECT_EQ(suivant->text(), QStringLiteral("Suivant"));
        EXPECT_TRUE(suivant->isEnabled());
        // The dialog opens on the first row, so there is nothing before it.
        EXPECT_FALSE(Control<QPushButton>(f, QStringLiteral("BtnPrec"))->isEnabled());
        // Moving to the last row makes FA-2025-00007 current. "BtOK" must return that row with its
        // own year, 2, and not the row the dialog opened on.
        ClickButton(f, QStringLiteral("BtnLast"));
        EXPECT_FALSE(Control<QPushButton>(f, QStringLiteral("BtnSuiv"))->isEnabled());
        ClickButton(f, QStringLiteral("BtOK"));
    });
    ASSERT_TRUE(SelectFactureAvoir(num, exercice, sansReglement));
    EXPECT_EQ(num, QStringLiteral("FA-2025-00007"));
    EXPECT_EQ(exercice, 2);
    EXPECT_FALSE(sansReglement);
}

TEST_F(SelecteursAvoir, InvoiceSearchesAreBoundTextsMatchedWhateverTheirCase)
{
    facture(QStringLiteral("FA-2026-00001"), "TF", true, QStringLiteral("Atelier l'Étoile"), QStringLiteral("Pose d'un store"));
    facture(QStringLiteral("FA-2026-00002"), "TF", true, QStringLiteral("Durand"), QStringLiteral("Conseil"));
    facture(QStringLiteral("FA-2026-00013"), "TF", true, QStringLiteral("Garage Martin"), QStringLiteral("Révision"));
    struct Cas {
        const char* Boite;
        QString Texte;
        QStringList Numeros;
    };
    // Each search matches anywhere in the text. "L'É" finds "l'Étoile", so accented letters lose
    // their case too. "fa-2026-0001" finds only FA-2026-00013, as the first invoice has 0000 after
    // the year. "0000" finds the first two, highest number first, but not 00013. The text with
    // quotes around 1 is looked for literally and matches no reference.
    const std::vector<Cas> cas = {
        {"EdRechRaisoc", QStringLiteral("L'É"), {QStringLiteral("FA-2026-00001")}},
        {"EdRechRaisoc", QStringLiteral("'"), {QStringLiteral("FA-2026-00001")}},
        {"EdRechref", QStringLiteral("D'UN"), {QStringLiteral("FA-2026-00001")}},
        {"EdRechref", QStringLiteral("x' Or '1'='1"), {}},
        {"EdRechNum", QStringLiteral("fa-2026-0001"), {QStringLiteral("FA-2026-00013")}},
        {"EdRechNum", QStringLiteral("0000"), {QStringLiteral("FA-2026-00002"), QStringLiteral("FA-2026-00001")}},
    };
    for (const Cas& c : cas) {
        // A marker value: a cancelled picker must leave the caller's number as it was.
        QString num = QStringLiteral("avant");
        int exercice = 0;
        bool sansReglement = false;
        OnNextModal(QStringLiteral("FrmAideFacture"), [&](QWidget* f) {
            TypeText(f, QString::fromLatin1(c.Boite), c.Texte);
            EXPECT_EQ(Colonne(f, "DbgExercice", 0), c.Numeros) << c.Boite << " " << c.Texte.toStdString();
            // Without a row there is nothing to return, so "BtOK" is disabled and the dialog can
            // only be cancelled.
            EXPECT_EQ(Control<QPushButton>(f, QStringLiteral("BtOK"))->isEnabled(), !c.Numeros.isEmpty()) << c.Texte.toStdString();
            if (c.Numeros.isEmpty())
                ClickButton(f, QStringLiteral("BtnAnnuler"));
            else
                ClickButton(f, QStringLiteral("BtOK"));
        });
        EXPECT_EQ(SelectFactureAvoir(num, exercice, sansReglement), !c.Numeros.isEmpty()) << c.Texte.toStdString();
        // When several rows match, the first one is current after the search and is the one
        // returned; when none does, the marker is still there.
        EXPECT_EQ(num, c.Numeros.value(0, QStringLiteral("avant"))) << c.Texte.toStdString();
    }
    // Checked once for all the searches: none of them, quotes included, may raise an error
    // message.
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
}

TEST_F(SelecteursAvoir, TheCustomerSearchTakesPercentAndUnderscoreAsPlainCharacters)
{
    // The three names differ only in what follows "50". Read as wildcards, "50%" and "50_" would
    // each match all three; read as plain text, each matches one name.
    facture(QStringLiteral("FA-2026-00001"), "TF", true, QStringLiteral("Remise 50% Dupont"));
    facture(QStringLiteral("FA-2026-00002"), "TF", true, QStringLiteral("Code 50_ Durand"));
    facture(QStringLiteral("FA-2026-00003"), "TF", true, QStringLiteral("Lot 500 Martin"));
    QString num;
    int exercice = 0;
    bool sansReglement = false;
    OnNextModal(QStringLiteral("FrmAideFacture"), [this](QWidget* f) {
        VerifierBoiteRecherche(f, "EdRechRaisoc", "DbgExercice", messages);
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
    EXPECT_FALSE(SelectFactureAvoir(num, exercice, sansReglement));
}

TEST_F(SelecteursAvoir, WithoutReferencesTheInvoicePickerHidesTheirSearchAndColumn)
{
    // Set before the picker opens, in place of the value given by SetUp.
    ParamGeneraux->SetSaisieReference(false);
    facture(QStringLiteral("FA-2026-00001"), "TF", true, QStringLiteral("Alpha"), QStringLiteral("Objet"));
    QString num;
    int exercice = 0;
    bool sansReglement = false;
    OnNextModal(QStringLiteral("FrmAideFacture"), [](QWidget* f) {
        EXPECT_FALSE(Control<QWidget>(f, QStringLiteral("EdRechref"))->isVisible());
        EXPECT_TRUE(Control<QTableView>(f, QStringLiteral("DbgExercice"))->isColumnHidden(3));
        // Escape counts as a cancel: the call returns false and the number stays empty.
        PressKey(f, Qt::Key_Escape);
    });
    EXPECT_FALSE(SelectFactureAvoir(num, exercice, sansReglement));
    EXPECT_TRUE(num.isEmpty());
}

TEST_F(SelecteursAvoir, TheLinePickerShowsTheInvoiceFeesAndDiscountAndTicksLinesOneByOneOrAll)
{
    // The amounts are chosen so that every selection has its own total: 142.75 for all three,
    // 112.25 without A2, 12.25 for A3 alone.
    lignesFacture({{"A1", 100}, {"A2", 30.5}, {"A3", 12.25}});
    TFrais frais;
    OnNextModal(QStringLiteral("FrmAideLigFact"), [](QWidget* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Sélection des lignes de factures à rembourser dans l'avoir"));
        EXPECT_EQ(Colonne(f, "DbgLigFact", 0), (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}));
        // The fees are shown from the start but can't be typed in until their box is ticked.
        for (const char* nom : {"EdFraisDePort", "EdFraisDeDossier"})
            EXPECT_FALSE(Control<QLineEdit>(f, QString::fromLatin1(nom))->isEnabled()) << nom;
        EXPECT_EQ(Control<QLineEdit>(f, QStringLiteral("EdFraisDePort"))->text(), QStringLiteral("10,00"));
        EXPECT_EQ(Control<QLineEdit>(f, QStringLiteral("EdFraisDeDossier"))->text(), QStringLiteral("4,00"));
        EXPECT_EQ(Texte(f, "LblUTRemise"), QStringLiteral("%"));
        EXPECT_EQ(Texte(f, "LblRemise"), QStringLiteral("5,00"));
        EXPECT_EQ(Texte(f, "LblTotal"), QStringLiteral("0,00"));
        auto* tous = Control<QPushButton>(f, QStringLiteral("BtnTous"));

        ClickButton(f, QStringLiteral("BtnTous"));
        EXPECT_EQ(tous->text(), QStringLiteral("Aucun"));
        // 100 + 30.5 + 12.25. The 5 % discount is displayed beside the total and is not taken off
        // it.
        EXPECT_EQ(Texte(f, "LblTotal"), QStringLiteral("142,75"));
        // Column 8 holds the tick. Colonne returns the check state as text, hence the comparison
        // with three times the number of Qt::Checked.
        EXPECT_EQ(Colonne(f, "DbgLigFact", 8, Qt::CheckStateRole), (QStringList(3, QString::number(Qt::Checked))));
        // One line unticked after all of them: the others are left, and "Tous" again.
        ClickButton(f, QStringLiteral("BtnSuiv"));
        // The current line is now A2, and 142.75 - 30.5 leaves 112.25.
        ClickButton(f, QStringLiteral("BtnSelUn"));
        EXPECT_EQ(tous->text(), QStringLiteral("Tous"));
        EXPECT_EQ(Texte(f, "LblTotal"), QStringLiteral("112,25"));
        // Ticked again by hand, every line is: "Aucun".
        ClickButton(f, QStringLiteral("BtnSelUn"));
        EXPECT_EQ(tous->text(), QStringLiteral("Aucun"));
        // While the button reads "Aucun", the same click clears every line instead of ticking
        // them.
        ClickButton(f, QStringLiteral("BtnTous"));
        EXPECT_EQ(Texte(f, "LblTotal"), QStringLiteral("0,00"));
        EXPECT_EQ(tous->text(), QStringLiteral("Tous"));
        // "Tous" leaves the current line where it was.
        EXPECT_EQ(MdBaseFactDev->CdsLigFact.FieldByName(QStringLiteral("ART_CODE")).AsString(), QStringLiteral("A2"));

        // From A2 to the last line, A3, which is the only one ticked when the dialog is confirmed.
        ClickButton(f, QStringLiteral("BtnLast"));
        ClickButton(f, QStringLiteral("BtnSelUn"));
        EXPECT_EQ(Texte(f, "LblTotal"), QStringLiteral("12,25"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    ASSERT_TRUE(choisir(frais, QStringLiteral("P"), 5));
    // The ticks stay in the shared set after the dialog has closed; the caller finds its selection
    // there.
    EXPECT_EQ(cochees(), QStringList{QStringLiteral("A3")});
    EXPECT_FALSE(frais.Port);
    EXPECT_FALSE(frais.Dossier);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(SelecteursAvoir, AFeeIsRefundedUpToTheInvoicesAndNeverAtZero)
{
    lignesFacture({{"A1", 100}});
    const QString port = QStringLiteral("Le montant des frais de port saisi sur l'avoir est supérieur au montant des frais de port de la "
                                        "facture initiale, veuillez vérifier votre saisie");
    const QString portNul
        = QStringLiteral("La saisie du montant des frais de port à rembourser est obligatoire si vous cochez la case \"Frais de port\"");
    const QString dossier = QStringLiteral("Le montant des frais de dossier saisi sur l'avoir est supérieur au montant des frais de dossier "
                                           "de la facture initiale, veuillez vérifier votre saisie");
    struct Cas {
        const char* Port; // typed, nullptr: the box left unticked
        const char* Dossier; // the same
        bool Ligne; // the line ticked
        QStringList Refus; // the errors of the first "Valider"
        double MntPort, MntDossier;
    };
    // An amount equal to the invoice's is accepted and 10.01 is not, with a comma or a point as
    // decimal sign. Zero is refused for a ticked fee even when a line is ticked as well. In "7,5"
    // with "4,01" only the second fee exceeds its limit of 4, so one error is expected. A fee
    // alone is enough for a credit note, nothing at all is refused. A fee never ticked keeps the
    // invoice's amount, as the 10 of the sixth case shows.
    const std::vector<Cas> cas = {
        {"10,00", nullptr, false, {}, 10, 4},
        {"10.01", nullptr, false, {port}, 0, 0},
        {"0", nullptr, true, {portNul}, 0, 0},
        {"7,5", "4,01", false, {dossier}, 0, 0},
        {"7,5", "3", true, {}, 7.5, 3},
        {nullptr, "4", false, {}, 10, 4},
        {nullptr, nullptr, false, {QStringLiteral("Vous devez sélectionner au moins un élément pour générer l'avoir")}, 0, 0},
    };
    for (const Cas& c : cas) {
        const std::string cle = std::string(c.Port ? c.Port : "-") + " " + (c.Dossier ? c.Dossier : "-");
        // The ticks live in the shared set, so the line is written afresh; otherwise a tick from
        // the case before would count in this one.
        lignesFacture({{"A1", 100}});
        // The errors are compared as a whole list, which must hold those of this case only.
        messages.clear();
        TFrais frais;
        OnNextModal(QStringLiteral("FrmAideLigFact"), [&](QWidget* f) {
            if (c.Ligne)
                ClickButton(f, QStringLiteral("BtnSelUn"));
            for (const auto& [boite, saisie, texte] :
                {std::tuple{"CbxFraisDePort", "EdFraisDePort", c.Port}, std::tuple{"CbxFraisDeDossier", "EdFraisDeDossier", c.Dossier}})
                if (texte) {
                    // The box comes first: its field is disabled until then and could not be typed
                    // in.
                    ClickButton(f, QString::fromLatin1(boite));
                    EXPECT_TRUE(Control<QLineEdit>(f, QString::fromLatin1(saisie))->isEnabled()) << cle;
                    TypeText(f, QString::fromLatin1(saisie), QString::fromLatin1(texte));
                }
            ClickButton(f, QStringLiteral("BtnEnregistrer"));
            EXPECT_EQ(messages.textsOf(Kind::Erreur), c.Refus) << cle;
            // A refusal keeps the dialog open with its ticks.
            EXPECT_EQ(f->isVisible(), !c.Refus.isEmpty()) << cle;
            // After a refusal the dialog still waits, and the call to choisir would not return
            // unless it is cancelled here.
            if (f->isVisible()) {
                EXPECT_EQ(cochees().size(), c.Ligne ? 1 : 0) << cle;
                ClickButton(f, QStringLiteral("BtnAnnuler"));
            }
        });
        const bool valide = choisir(frais);
        EXPECT_EQ(valide, c.Refus.isEmpty()) << cle;
        // The amounts of a refused case are placeholders in the table, so nothing more is
        // compared.
        if (!valide)
            continue;
        EXPECT_EQ(frais.Port, c.Port != nullptr) << cle;
        EXPECT_EQ(frais.Dossier, c.Dossier != nullptr) << cle;
        // Compared in whole cents, which keeps the rounding of floating-point numbers out of the
        // test.
        EXPECT_EQ(cents(frais.MntPort), cents(c.MntPort)) << cle;
        EXPECT_EQ(cents(frais.MntDossier), cents(c.MntDossier)) << cle;
    }
}

TEST_F(SelecteursAvoir, UntickingAFeeClearsItsAmount)
{
    lignesFacture({{"A1", 100}});
    TFrais frais;
    OnNextModal(QStringLiteral("FrmAideLigFact"), [](QWidget* f) {
        auto* montant = Control<QLineEdit>(f, QStringLiteral("EdFraisDePort"));
        ClickButton(f, QStringLiteral("CbxFraisDePort"));
        // Ticking the box keeps the invoice's amount as the proposal.
        EXPECT_EQ(montant->text(), QStringLiteral("10,00"));
        ClickButton(f, QStringLiteral("CbxFraisDePort"));
        EXPECT_FALSE(montant->isEnabled());
        EXPECT_EQ(montant->text(), QStringLiteral("0,00"));
        // With the fee unticked again, a line is needed for the dialog to accept the confirmation.
        ClickButton(f, QStringLiteral("BtnSelUn"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    ASSERT_TRUE(choisir(frais, QStringLiteral("M"), 12));
    EXPECT_FALSE(frais.Port);
}

TEST_F(SelecteursAvoir, AnInvoiceWithoutLinesOffersOnlyItsFees)
{
    // An empty list leaves the set open with no record, as opposed to closed.
    lignesFacture({});
    TFrais frais;
    OnNextModal(QStringLiteral("FrmAideLigFact"), [](QWidget* f) {
        EXPECT_EQ(Texte(f, "LblUTRemise"), QStringLiteral("€"));
        // Without a line there is nothing to show or tick, so the grid and both selection buttons
        // are disabled.
        for (const char* nom : {"DbgLigFact", "BtnTous", "BtnSelUn"})
            EXPECT_FALSE(Control<QWidget>(f, QString::fromLatin1(nom))->isEnabled()) << nom;
        ClickButton(f, QStringLiteral("CbxFraisDeDossier"));
        ClickButton(f, QStringLiteral("BtnEnregistrer"));
    });
    ASSERT_TRUE(choisir(frais, QStringLiteral("M"), 12));
    EXPECT_TRUE(frais.Dossier);
    // Nothing was typed: ticking the box is enough to refund the invoice's full 4.00.
    EXPECT_EQ(cents(frais.MntDossier), 400);
}
