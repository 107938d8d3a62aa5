// The invoices between two dates on a real database: the period and its checks, the state boxes,
// the entity, the row colours and column widths, the refreshed amounts, the workbook read back
// by openpyxl with its log, and the landscape print read back from its PDF.
#include "ColonnesGrille.h"
#include "FacturesFixture.h"

#include "AppSettings.h"
#include "Classeur.h"
#include "FAttenteFactures.h"
#include "FDatesFactures.h"
#include "FSelection.h"
#include "Globales.h"
#include "Grille.h"
#include "ImprimanteCourante.h"
#include "LectureListe.h"
#include "ModalDriver.h"
#include "Poppler.h"
#include "RegistreRempli.h"
#include "ScriptedMessages.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "Windows1252.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHeaderView>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>

namespace {

using Kind = ScriptedMessages::Kind;

// Indexes into the model of DbgFD, in the order of the headings checked on opening. A column moved
// on the screen must move here too, and ColNum to ColTTC must stay contiguous because a test loops
// over that range.
enum Colonne { ColNum, ColCode, ColRaisoc, ColRef, ColDate, ColHT, ColTVA, ColTTC, ColValide, ColReglee, ColDateReglee, ColAnnulee };

// The rule of 75 dashes that frames the opening and closing lines of a run in the export log.
const QString Tirets(75, QLatin1Char('-'));

// Each test creates its invoices and settings first, then calls ouvrir, since the screen loads its
// list on opening. From there the tests drive the real controls and read the grid, the message
// log, the exported files or the PDF.
struct DatesFactures : Factures {
    // The dialogs its documents ask on the way.
    const TRegistreRempli registre_;
    std::unique_ptr<TFrmDatesFactures> ecran;
    // Ends with a slash because classeur() and log() append the file name to it directly.
    QString dossier;

    void SetUp() override
    {
        // A fatal assertion only leaves the function it stands in, so a failed base SetUp still
        // returns here. The check stops before the customer is created on a fixture that is not
        // ready.
        Factures::SetUp();
        if (HasFatalFailure())
            return;
        // Every invoice of the file belongs to this customer, and facture writes the same name
        // into the invoice header. The apostrophe also goes through the list and the workbook.
        client(QStringLiteral("CL00001"), QStringLiteral("Dupont d'Arc"));
        // Missing until an export makes it.
        dossier = home.path() + QStringLiteral("/Exports Excel/");
        Chemins->SetChemExportXls(dossier);
    }
    void TearDown() override
    {
        // The screen goes before the base TearDown, so that it is destroyed while what the base
        // SetUp prepared is still there.
        ecran.reset();
        // The current printer and the page count are shared by the whole process: imprimer sets an
        // output file on the first and a preview fills the second, so both are reset for the next
        // test.
        RetablirImprimanteParDefaut();
        NombrePagesDocument = 0;
        Factures::TearDown();
    }
    // An invoice of one line at that price excluding VAT (20 %), on that day, in that state
    // (validated, paid, cancelled).
    void facture(const char* Num, double PrixHT, const QDateTime& Date, const char* Etat = "FFF", const ParametresSql& Autres = {})
    {
        // Reads one flag by its position, so Etat needs three characters: "TTF" is validated, paid
        // and not cancelled.
        const auto drapeau = [&](int i) { return QString(QLatin1Char(Etat[i])); };
        ParametresSql entete = {{QStringLiteral("DF_VALIDE"), drapeau(0)}, {QStringLiteral("DF_REGLEE"), drapeau(1)},
            {QStringLiteral("DF_ANNULEE"), drapeau(2)}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Dupont d'Arc")},
            {QStringLiteral("DF_REF"), QStringLiteral("Objet ") + QString::fromLatin1(Num)}, {QStringLiteral("DF_DATE"), Date}};
        // Autres is applied last: it can replace a default, such as DF_REF, or add a field the
        // defaults leave out, such as DF_DATE_REGLEE or ENTITE_RAISOC.
        remplacer(entete, Autres);
        // The line holds the price without and with VAT: 100 gives 100 and 120.
        document(QString::fromLatin1(Num), QStringLiteral("FA"), {{1, PrixHT, PrixHT * 1.2}}, entete);
    }
    // The year is fixed at 2026, the fiscal year the screen opens on. Without a time the date
    // falls at midnight, the very start of the day.
    static QDateTime le(int Mois, int Jour, QTime Heure = QTime(0, 0)) { return QDateTime(QDate(2026, Mois, Jour), Heure); }
    // The screen as the menu shows it, active so that the focus can be read.
    void ouvrir()
    {
        // Destroys the previous screen before building the next one. Assigning alone would
        // construct the new one while the old one still exists, which matters for the test that
        // opens the screen in a loop.
        ecran.reset();
        ecran = std::make_unique<TFrmDatesFactures>();
        // The unique_ptr owns the window. If closing deleted it as well, it would be destroyed
        // twice.
        ecran->setAttribute(Qt::WA_DeleteOnClose, false);
        ecran->show();
        ecran->activateWindow();
        // Focus is only reported in the active window, so the hasFocus checks depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ecran.get()));
    }
    QStringList numeros() { return TextesColonne(ecran.get(), QStringLiteral("DbgFD"), ColNum); }
    // Rows count from 0 in the displayed order. The role gives access to what the text does not
    // show: alignment, check state, colour and font.
    QVariant cellule(int Ligne, int Colonne, int Role = Qt::DisplayRole) const
    {
        const QAbstractItemModel* m = ecran->DbgFD->model();
        return m->index(Ligne, Colonne).data(Role);
    }
    // Only fills the two fields; the tests then click BtnNouveau to run the search.
    void periode(const QString& Debut, const QString& Fin)
    {
        ecran->EdDateDebut->setText(Debut);
        ecran->EdDateFin->setText(Fin);
    }
    // The name carries the test's fixed time, 10/03/2026 10:00, which the log lines show too. Two
    // exports in one test therefore aim at the same workbook and the same log.
    QString classeur() const { return dossier + QStringLiteral("export_factures-20260310-1000 0.xlsx"); }
    QString log() const { return dossier + QStringLiteral("log_export_factures-20260310-1000 0.log"); }
    // Hidden entries are included so that a leftover working file would be seen. Sorting by name
    // puts the workbook, "export_", before the log, "log_".
    QStringList fichiers() const { return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name); }
    QString papier() const { return home.path() + QStringLiteral("/periode.pdf"); }
    // Prints the list at once into a PDF file, in colour or black and white.
    void imprimer(bool NoirEtBlanc)
    {
        // The step is registered before the click on BtnImprimer, because that click does not
        // return until the modal dialog is closed.
        OnNextModal([this, NoirEtBlanc](QWidget* fiche) {
            // The choice starts on the default printer: the file is set once it is up.
            ImprimanteCourante().setOutputFileName(papier());
            // Choice 0 prints directly; choice 1, used by the preview test, opens the preview.
            ClickButton(fiche, QStringLiteral("RgChoixImpression0"));
            // A click flips the box, so it is clicked only when its present state differs from the
            // one wanted.
            if (Control<QCheckBox>(fiche, QStringLiteral("CbxNoirEtBlanc"))->isChecked() != NoirEtBlanc)
                ClickButton(fiche, QStringLiteral("CbxNoirEtBlanc"));
            ClickButton(fiche, QStringLiteral("BtnValider"));
        });
        ClickButton(ecran.get(), QStringLiteral("BtnImprimer"));
        // Confirms that the dialog really came up and its step ran, before the PDF is looked at.
        ExpectModalStepsDone();
        PdfVerifie(papier());
    }
};

// Joins lines into one string, so that a failed comparison prints readable text instead of a list
// of Qt objects.
std::string Joint(const QStringList& Lignes)
{
    return Lignes.join(u'\n').toStdString();
}

// Decodes the log from the ANSI code page and drops the carriage returns. The final line break
// would leave one empty item, which is removed: "a\r\nb\r\n" gives "a" and "b".
QStringList LignesLog(const QString& Fichier)
{
    QFile f(Fichier);
    // A fatal assertion is not possible in a function that returns a value. If the file does not
    // open, the failure is recorded and the comparison that follows fails on the missing lines.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Fichier.toStdString();
    QStringList lignes = DepuisAnsi(f.readAll()).remove(u'\r').split(u'\n');
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    return lignes;
}

// Builds the full log of one run around the lines in Fin: three heading lines and a blank before,
// a blank and three closing lines after. The first line of Fin is thus at index 4. The opening
// text ends with a space and the closing one does not.
QStringList Execution(const QStringList& Fin)
{
    return QStringList{Tirets, QStringLiteral("10/03/2026 10:00:00 DEBUT DU TRAITEMENT D'EXPORT DES FACTURES "), Tirets, QString()} + Fin
        + QStringList{QString(), Tirets, QStringLiteral("10/03/2026 10:00:00 FIN DU TRAITEMENT D'EXPORT DES FACTURES"), Tirets};
}

// Returned as a list so that it can be passed to Execution as it is, or with an error line added
// after it.
QStringList Compte(int Factures)
{
    return {QStringLiteral("Nombre de factures exportées         : %1").arg(Factures)};
}

// A row's values, and whether every written cell is a text.
QStringList Valeurs(const QJsonValue& Ligne, bool* QueDuTexte = nullptr)
{
    // Each cell arrives as a pair, value then type. A null cell reads as an empty string and is
    // left out of the type check. The flag is only ever lowered, so the caller starts it at true
    // and can pass it over several rows.
    QStringList v;
    for (const QJsonValue& c : Ligne.toArray()) {
        const QJsonArray cellule = c.toArray();
        v << cellule[0].toString();
        if (QueDuTexte != nullptr && !cellule[0].isNull() && cellule[1].toString() != QLatin1String("s"))
            *QueDuTexte = false;
    }
    return v;
}

// The period proposed is the whole of 2026. FA-JANV, at midnight on the first day, and FA-DEC, at
// 23:59 on the last, show that both end days count in full, while FA-2025 falls just outside.
TEST_F(DatesFactures, OpensOnTheFiscalYearWithEveryInvoiceNewestFirstAndTheAmountsRefreshed)
{
    facture("FA-MARS", 100, le(3, 10, QTime(18, 45)), "TFF");
    facture("FA-JANV", 50, le(1, 1));
    facture("FA-DEC", 10, le(12, 31, QTime(23, 59)), "TTF", {{QStringLiteral("DF_DATE_REGLEE"), le(12, 31)}});
    facture("FA-2025", 10, QDateTime(QDate(2025, 12, 31), QTime(12, 0)));
    // A quote dated inside the period: it must not be listed, since only the "FA" type is.
    document(QStringLiteral("DV-1"), QStringLiteral("DV"), {{1, 100, 120}}, {{QStringLiteral("DF_DATE"), le(3, 10)}});
    // Amounts the lines no longer carry: the screen asks for their refresh before listing.
    sql(QStringLiteral("UPDATE FACTDEV SET DF_MONTANT = 1, DF_MONTANT_TVA = 1, DF_MONTANT_TTC = 1"));
    // The headers now all say 1 and the line of FA-MARS says 1000.5. The row must read 1000.50,
    // VAT 200.10 and total 1200.60, which can only come from recalculating from the lines.
    sql(QStringLiteral("UPDATE LIGNE_DF SET ART_PU_HT = 1000.5, DF_MNT_LIG_HT = 1000.5 WHERE DF_NUM = 'FA-MARS'"));
    ouvrir();

    EXPECT_EQ(ecran->windowTitle(), QStringLiteral("Sélection des factures entre 2 dates"));
    EXPECT_EQ(ecran->EdDateDebut->text(), QStringLiteral("01/01/2026"));
    EXPECT_EQ(ecran->EdDateFin->text(), QStringLiteral("31/12/2026"));
    EXPECT_TRUE(ecran->EdDateDebut->hasFocus());
    EXPECT_TRUE(ecran->CbxToutesLesFactures->isChecked());
    for (QCheckBox* c : {ecran->CbxFacturesValidees, ecran->CbxFacturesAnnulees, ecran->CbxFacturesReglees, ecran->CbxFacturesNonReglees}) {
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    }
    const QAbstractItemModel* m = ecran->DbgFD->model();
    QStringList titres;
    for (int c = 0; c < m->columnCount(); ++c)
        titres << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titres,
        (QStringList{QStringLiteral("N° Facture"), QStringLiteral("Code Client"), QStringLiteral("Raison Sociale / Nom Prénom"),
            QStringLiteral("Objet"), QStringLiteral("Date"), QStringLiteral("HT"), QStringLiteral("TVA"), QStringLiteral("TTC"),
            QStringLiteral("Valide"), QStringLiteral("Réglée"), QStringLiteral("le..."), QStringLiteral("Annulée")}));
    EXPECT_EQ(numeros(), (QStringList{QStringLiteral("FA-DEC"), QStringLiteral("FA-MARS"), QStringLiteral("FA-JANV")}));
    QStringList mars;
    for (int c = ColNum; c <= ColTTC; ++c)
        mars << cellule(1, c).toString();
    EXPECT_EQ(mars,
        (QStringList{QStringLiteral("FA-MARS"), QStringLiteral("CL00001"), QStringLiteral("Dupont d'Arc"), QStringLiteral("Objet FA-MARS"),
            QStringLiteral("10/03/2026"), QStringLiteral("1 000,50"), QStringLiteral("200,10"), QStringLiteral("1 200,60")}));
    EXPECT_EQ(cellule(1, ColHT, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(cellule(0, ColDateReglee).toString(), QStringLiteral("31/12/2026"));
    EXPECT_EQ(cellule(1, ColDateReglee).toString(), QString());
    // The state columns show a tick box, so they are read by their check state and not by their
    // text.
    const auto coche = [&](int Ligne, int Colonne) { return cellule(Ligne, Colonne, Qt::CheckStateRole).toInt() == Qt::Checked; };
    EXPECT_EQ((QList<bool>{coche(0, ColValide), coche(0, ColReglee), coche(0, ColAnnulee)}), (QList<bool>{true, true, false}));
    EXPECT_EQ((QList<bool>{coche(1, ColValide), coche(1, ColReglee), coche(1, ColAnnulee)}), (QList<bool>{true, false, false}));
    EXPECT_TRUE(ecran->BtnExport->isEnabled());
    EXPECT_TRUE(ecran->BtnImprimer->isEnabled());
    // On the first of three rows, the two backward moves are off and the two forward ones on.
    EXPECT_EQ(EtatsNavigation(ecran.get()), (QList<bool>{false, false, true, true}));
    EXPECT_TRUE(messages.calls().empty()) << Joint(messages.textsOf(Kind::Erreur));
}

// Three refused periods must leave the list alone; then a single day and an empty month are
// accepted.
TEST_F(DatesFactures, SearchRefusesAMissingOrReversedPeriodAndTakesASingleDayWhateverTheTime)
{
    // 23:30 on the 10th must be found by a search from the 10th to the 10th, so the end date has
    // to cover its whole day. 23:59 on the 9th must stay out.
    facture("FA-SOIR", 100, le(3, 10, QTime(23, 30)));
    facture("FA-VEILLE", 100, le(3, 9, QTime(23, 59)));
    ouvrir();
    // focusDebut tells which field takes the focus after the refusal: the faulty one, or the start
    // date when the period is reversed. The two spaces of the first case count as a missing date.
    const struct {
        const char *debut, *fin, *message;
        bool focusDebut;
    } cas[] = {
        {"  ", "31/12/2026", "La date de début de période est obligatoire, veuillez vérifier votre saisie", true},
        {"01/01/2026", "", "La date de fin de période est obligatoire, veuillez vérifier votre saisie", false},
        {"10/03/2026", "09/03/2026", "La date de fin est antérieure à la date de début, veuillez vérifier votre saisie", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.message);
        // Typed with the focus elsewhere: leaving a field checks its date.
        ecran->BtnQuitter->setFocus();
        periode(QString::fromUtf8(c.debut), QString::fromUtf8(c.fin));
        // Cleared after the fields are filled, so that the next check sees only what the search
        // itself said.
        messages.clear();
        ClickButton(ecran.get(), QStringLiteral("BtnNouveau"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(ecran->EdDateDebut->hasFocus(), c.focusDebut);
        EXPECT_EQ(ecran->EdDateFin->hasFocus(), !c.focusDebut);
        // Nothing loaded: the year's list stays.
        EXPECT_EQ(numeros(), (QStringList{QStringLiteral("FA-SOIR"), QStringLiteral("FA-VEILLE")}));
    }
    messages.clear();
    periode(QStringLiteral("10/03/2026"), QStringLiteral("10/03/2026"));
    ClickButton(ecran.get(), QStringLiteral("BtnNouveau"));
    EXPECT_TRUE(messages.calls().empty()) << Joint(messages.textsOf(Kind::Erreur));
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("FA-SOIR")});

    periode(QStringLiteral("01/04/2026"), QStringLiteral("30/04/2026"));
    ClickButton(ecran.get(), QStringLiteral("BtnNouveau"));
    // An empty result is not an error: no message is expected, but export, print and the four
    // moves are switched off.
    EXPECT_TRUE(numeros().isEmpty());
    EXPECT_FALSE(ecran->BtnExport->isEnabled());
    EXPECT_FALSE(ecran->BtnImprimer->isEnabled());
    EXPECT_EQ(EtatsNavigation(ecran.get()), (QList<bool>{false, false, false, false}));
}

// Each invoice is numbered by its own state, so the list reads directly as the states that passed
// the filter. All have the same date, so only the filter tells them apart.
TEST_F(DatesFactures, TheStateBoxesFilterAndHoldEachOther)
{
    // Validated, paid, cancelled.
    for (const char* etat : {"FFF", "TFF", "TTF", "FFT", "TFT", "TTT", "FTF"})
        facture(etat, 100, le(3, 10), etat);
    ouvrir();
    QCheckBox* const toutes = ecran->CbxToutesLesFactures;
    QCheckBox* const validees = ecran->CbxFacturesValidees;
    QCheckBox* const annulees = ecran->CbxFacturesAnnulees;
    QCheckBox* const reglees = ecran->CbxFacturesReglees;
    QCheckBox* const nonReglees = ecran->CbxFacturesNonReglees;
    // One character per box, always in the order all, validated, cancelled, paid, unpaid. ".x.X-"
    // means validated is ticked and locked, paid is ticked, unpaid is locked, and the other two
    // are free.
    const auto etats = [&] {
        QString s;
        for (QCheckBox* c : {toutes, validees, annulees, reglees, nonReglees})
            s += c->isChecked() ? (c->isEnabled() ? u'X' : u'x') : (c->isEnabled() ? u'.' : u'-');
        return s;
    };
    // Sorted because invoices of the same day have no order worth checking here. No search is
    // clicked: ticking a box is enough to reload the list.
    const auto listees = [&] {
        QStringList n = numeros();
        n.sort();
        return n.join(u' ');
    };
    // Each step clicks one box; the boxes then read: X ticked, x ticked and greyed, . free, - greyed.
    const struct {
        // With nothing ticked only FFF is listed, as an unticked state is excluded. The unpaid box
        // takes all four unpaid states, whatever the other two flags. The paid box ticks and locks
        // the validated one, so TTF is listed but FTF is not; FTF appears only under all invoices.
        QCheckBox* clic;
        const char *boites, *liste;
    } etapes[] = {
        {toutes, ".....", "FFF"},
        {nonReglees, ".---X", "FFF FFT TFF TFT"},
        {nonReglees, ".....", "FFF"},
        {reglees, ".x.X-", "TTF"},
        // Paid ones are no longer asked for: "validées" and "non réglées" are free again.
        {annulees, ".XX..", "TFT"},
        {reglees, ".x.X-", "TTF"},
        {reglees, ".X...", "TFF"},
        {validees, ".....", "FFF"},
        {annulees, ".XX..", "TFT"},
        {toutes, "X----", "FFF FFT FTF TFF TFT TTF TTT"},
    };
    // The steps form one chain: each starts from the boxes left by the one before. Moving or
    // removing a line changes what the following ones must expect.
    for (const auto& e : etapes) {
        SCOPED_TRACE(e.clic->text().toStdString() + " -> " + e.boites);
        e.clic->click();
        // Compared as a std::string so that the contents are compared with the expected
        // characters, and a failure shows both.
        EXPECT_EQ(etats().toStdString(), e.boites);
        EXPECT_EQ(listees().toStdString(), e.liste);
    }
}

TEST_F(DatesFactures, EachRowReadsInTheColourOfItsStatesAndACancelledOneStruckOutInBlue)
{
    // The dates go backwards from the 4th to the 1st, so the newest-first list puts the invoices
    // in the same order as the expected colours.
    facture("FA-1-REGLEE", 100, le(3, 4), "TTF");
    facture("FA-2-VALIDEE", 100, le(3, 3), "TFF");
    facture("FA-3-BROUILLON", 100, le(3, 2), "FFF");
    facture("FA-4-ANNULEE", 100, le(3, 1), "TTT");
    ouvrir();
    ASSERT_EQ(numeros(),
        (QStringList{
            QStringLiteral("FA-1-REGLEE"), QStringLiteral("FA-2-VALIDEE"), QStringLiteral("FA-3-BROUILLON"), QStringLiteral("FA-4-ANNULEE")}));
    // One colour per row: the palette's own text colour for paid, then validated but unpaid, then
    // draft, then cancelled. The last invoice is also validated and paid, so the cancelled colour
    // must win over the others.
    const QColor attendues[]
        = {ecran->palette().color(QPalette::WindowText), QColor(0x00, 0x9D, 0x4F), QColor(0xE7, 0x12, 0x8E), QColor(0x18, 0x5A, 0x9C)};
    // Three columns, near the start, middle and end, stand for the whole row. Only the last row is
    // italic and struck out.
    for (int ligne = 0; ligne < 4; ++ligne)
        for (int colonne : {ColNum, ColRaisoc, ColTTC}) {
            SCOPED_TRACE(testing::Message() << ligne << " " << colonne);
            EXPECT_EQ(cellule(ligne, colonne, Qt::ForegroundRole).value<QColor>().rgb(), attendues[ligne].rgb());
            const QFont police = cellule(ligne, colonne, Qt::FontRole).value<QFont>();
            EXPECT_EQ(police.italic(), ligne == 3);
            EXPECT_EQ(police.strikeOut(), ligne == 3);
        }
}

TEST_F(DatesFactures, TheEntityShownIsABoundValueReadAtEverySearch)
{
    // Must be set before the screen opens, as the entity panel shows only with several entities.
    ParamGeneraux->SetMultiEntites(true);
    // The apostrophe in one name would break a query that pasted the value into its text; the
    // accent in the other checks its encoding. That other entity has no invoice, so its list must
    // be empty.
    for (const char* nom : {"Zèbre", "L'Atelier"})
        inserer(QStringLiteral("ENTITE"), {{QStringLiteral("ENTITE_RAISOC"), QString::fromUtf8(nom)}});
    const QString atelier = QStringLiteral("L'Atelier");
    // The screen opens on the main entity, so the first list already leaves out the other entity's
    // invoice.
    EntitePrincipale = atelier;
    facture("FA-ATELIER", 100, le(3, 2), "FFF", {{QStringLiteral("ENTITE_RAISOC"), atelier}});
    facture("FA-SOCIETE", 100, le(3, 1), "FFF", {{QStringLiteral("ENTITE_RAISOC"), QStringLiteral("Atelier Brenvo")}});
    ouvrir();
    EXPECT_TRUE(ecran->AdvPanelEntite->isVisibleTo(ecran.get()));
    EXPECT_EQ(ecran->EdEntite->currentText(), atelier);
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("FA-ATELIER")});
    // The choice alone reloads nothing.
    ecran->EdEntite->setCurrentText(QStringLiteral("TOUTES"));
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("FA-ATELIER")});
    const struct {
        const char* entite;
        QStringList liste;
    } cas[] = {
        {"TOUTES", {QStringLiteral("FA-ATELIER"), QStringLiteral("FA-SOCIETE")}},
        {"Atelier Brenvo", {QStringLiteral("FA-SOCIETE")}},
        {"Zèbre", {}},
        {"L'Atelier", {QStringLiteral("FA-ATELIER")}},
    };
    // Each entity takes effect only at the click on BtnNouveau. The last case returns to the first
    // entity, which shows that the earlier choices leave nothing behind.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.entite);
        ecran->EdEntite->setCurrentText(QString::fromUtf8(c.entite));
        ClickButton(ecran.get(), QStringLiteral("BtnNouveau"));
        EXPECT_EQ(numeros(), c.liste);
    }
    EXPECT_TRUE(messages.calls().empty()) << Joint(messages.textsOf(Kind::Erreur));
}

TEST_F(DatesFactures, TheColumnsFollowTheNumberLengthAndTheObjectEntry)
{
    facture("FA-1", 100, le(3, 1));
    // The invoice number's length: the prefix's and 5, or 15 in manual numbering.
    const struct {
        int longueur;
        bool reference;
        // Without the object entry its column is hidden and the name column takes its width: 129 +
        // 125 = 254. A wider number column is paid for by the same two: 85 to 100 takes 15, and
        // 254 becomes 239. With length 10 the object column stays at 166 although the entry is
        // off.
        QList<int> largeurs; // 0: hidden
    } cas[] = {
        {8, true, {85, 75, 129, 125, 80, 80, 80, 80, 50, 50, 80, 65}},
        {8, false, {85, 75, 254, 0, 80, 80, 80, 80, 50, 50, 80, 65}},
        {13, true, {100, 75, 122, 117, 80, 80, 80, 80, 50, 50, 80, 65}},
        {13, false, {100, 75, 239, 0, 80, 80, 80, 80, 50, 50, 80, 65}},
        {15, true, {115, 75, 114, 110, 80, 80, 80, 80, 50, 50, 80, 65}},
        {15, false, {115, 75, 224, 0, 80, 80, 80, 80, 50, 50, 80, 65}},
        // Any other length keeps the design's widths.
        {10, false, {80, 75, 208, 166, 85, 73, 64, 64, 43, 46, 71, 54}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.longueur << " " << c.reference);
        // Both settings are read when the screen opens, so each case sets them first and then
        // opens a new screen.
        Prefixe->SetLgNumFact(c.longueur);
        ParamGeneraux->SetSaisieReference(c.reference);
        ouvrir();
        // Each column at its width unless its heading needs more, inside the grid, narrowed in
        // proportion where the widths pass its edge.
        VerifierColonnes(*ecran->DbgFD, c.largeurs);
        EXPECT_TRUE(ecran->EdDateDebut->hasFocus());
    }
}

TEST_F(DatesFactures, OneInvoiceExportedGivesTheHeadingsAndOneRowOfTextsAndItsLog)
{
    // The time of 18:00 must not reach the workbook, where only the day is written.
    facture("FA-0001", 1234.5, le(3, 10, QTime(18, 0)), "TFF", {{QStringLiteral("DF_REF"), QStringLiteral("Pose de carrelage")}});
    ouvrir();
    // The answer is queued beforehand, because the question comes up during the click on
    // BtnExport. No declines to view the log.
    messages.answer(false);

    ClickButton(ecran.get(), QStringLiteral("BtnExport"));

    EXPECT_TRUE(messages.textsOf(Kind::Erreur).empty()) << Joint(messages.textsOf(Kind::Erreur));
    // The folder did not exist before, so this also checks that the export creates it and leaves
    // nothing but the workbook and its log.
    EXPECT_EQ(Joint(fichiers()), Joint({QFileInfo(classeur()).fileName(), QFileInfo(log()).fileName()}));
    const QJsonArray lu = LuParOpenpyxl(classeur(), CellulesLues::AvecTypes);
    // Fatal, because the rows are indexed just below.
    ASSERT_EQ(lu.size(), 2);
    bool texte = true;
    // The workbook has headings of its own, which differ from the grid's in places: "Validée" for
    // "Valide" and "Réglée le..." for "le...".
    EXPECT_EQ(Valeurs(lu[0], &texte),
        (QStringList{QStringLiteral("N° Facture"), QStringLiteral("Code Client"), QStringLiteral("Raison Sociale / Nom prénom"),
            QStringLiteral("Objet"), QStringLiteral("Date"), QStringLiteral("HT"), QStringLiteral("TVA"), QStringLiteral("TTC"),
            QStringLiteral("Validée"), QStringLiteral("Réglée"), QStringLiteral("Réglée le..."), QStringLiteral("Annulée")}));
    // Amounts are written as text with a decimal comma, without thousands separator or trailing
    // zeros: 1234.5 with VAT of 246.9 makes 1481.4. An unpaid invoice leaves its payment day
    // empty.
    EXPECT_EQ(Valeurs(lu[1], &texte),
        (QStringList{QStringLiteral("FA-0001"), QStringLiteral("CL00001"), QStringLiteral("Dupont d'Arc"), QStringLiteral("Pose de carrelage"),
            QStringLiteral("10/03/2026"), QStringLiteral("1234,5"), QStringLiteral("246,9"), QStringLiteral("1481,4"), QStringLiteral("Oui"),
            QStringLiteral("Non"), QString(), QStringLiteral("Non")}));
    EXPECT_TRUE(texte);
    EXPECT_EQ(Joint(LignesLog(log())), Joint(Execution(Compte(1))));
    const auto question = messages.callsOf(Kind::InfoAsk);
    ASSERT_EQ(question.size(), 1u);
    // Only the first two texts are compared; any further text of the question is left free.
    EXPECT_EQ(question[0].texts.mid(0, 2),
        (QStringList{QStringLiteral("Traitement Terminé avec succès"),
            QStringLiteral("Cliquez sur Oui pour visualiser le résultat du traitement d'exportation")}));
    EXPECT_EQ(messages.textsOf(Kind::Info),
        QStringList{QStringLiteral("Votre fichier Excel a été exporté dans le répertoire : ") + QDir::toNativeSeparators(dossier)});
}

// The list is newest first, so FA-0003 is row 1 and FA-0002 row 2, in the grid as in the workbook.
// Answering yes opens the log in its own window.
TEST_F(DatesFactures, APaidAndCancelledInvoiceExportsItsPaymentDayAndTheLogIsOffered)
{
    facture("FA-0002", 10, le(3, 1), "TTT", {{QStringLiteral("DF_DATE_REGLEE"), le(3, 5, QTime(9, 30))}});
    facture("FA-0003", 20, le(3, 2));
    ouvrir();
    // The list's current row is kept.
    ClickButton(ecran.get(), QStringLiteral("BtnLast"));
    messages.answer(true);
    QString titre, memo;
    QStringList attente;
    // Everything is read while the log window is open, since the click on BtnExport returns only
    // once it is closed.
    OnNextModal(QStringLiteral("FrmMemoImport"), [&](QWidget* w) {
        titre = w->windowTitle();
        memo = Control<QPlainTextEdit>(w, QStringLiteral("AdvMemo"))->toPlainText();
        // The wait window stays on its finished count until the log is closed.
        for (QWidget* fenetre : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TFrmAttenteFactures*>(fenetre); a != nullptr && a->isVisible())
                attente << QString::number(a->PBCalcul->value()) << a->LblAvancement->text().trimmed() << a->LblTotal->text().trimmed();
        w->close();
    });

    ClickButton(ecran.get(), QStringLiteral("BtnExport"));

    ExpectModalStepsDone();
    EXPECT_EQ(titre, QStringLiteral("Résultat de l'exportation des factures"));
    // The bar at 100, then the progress count and the total. Exactly three items also means that
    // only one wait window was visible.
    EXPECT_EQ(attente, (QStringList{QStringLiteral("100"), QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_EQ(Joint(memo.remove(u'\r').trimmed().split(u'\n')), Joint(Execution(Compte(2))));
    const QJsonArray lu = LuParOpenpyxl(classeur(), CellulesLues::AvecTypes);
    ASSERT_EQ(lu.size(), 3);
    EXPECT_EQ(Valeurs(lu[1]).first(), QStringLiteral("FA-0003"));
    // Skips the first five columns to start at the amounts. The payment recorded at 9:30 comes out
    // as its day alone.
    EXPECT_EQ(Valeurs(lu[2]).mid(5),
        (QStringList{QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("Oui"), QStringLiteral("Oui"),
            QStringLiteral("05/03/2026"), QStringLiteral("Oui")}));
    // The export goes through all the rows, yet the cursor must be back on the second one, where
    // BtnLast had put it.
    EXPECT_EQ(ecran->Module->TblFactures.RecNo(), 2);
}

// The first export holds two invoices and the second only one. A workbook of two rows, heading
// included, therefore comes from the second alone, while the log must hold both runs one after the
// other.
TEST_F(DatesFactures, TwoExportsInOneSecondReplaceTheWorkbookAndAppendToTheLog)
{
    facture("FA-0001", 10, le(3, 1));
    facture("FA-0002", 10, le(3, 2));
    ouvrir();
    // A default answer, because each of the two exports asks its question.
    messages.setDefaultQuestion(false);
    ClickButton(ecran.get(), QStringLiteral("BtnExport"));
    periode(QStringLiteral("01/03/2026"), QStringLiteral("01/03/2026"));
    ClickButton(ecran.get(), QStringLiteral("BtnNouveau"));

    ClickButton(ecran.get(), QStringLiteral("BtnExport"));

    EXPECT_TRUE(messages.textsOf(Kind::Erreur).empty()) << Joint(messages.textsOf(Kind::Erreur));
    EXPECT_EQ(fichiers().size(), 2);
    EXPECT_EQ(LuParOpenpyxl(classeur(), CellulesLues::AvecTypes).size(), 2);
    EXPECT_EQ(Joint(LignesLog(log())), Joint(Execution(Compte(2)) + Execution(Compte(1))));
}

TEST_F(DatesFactures, AWorkbookThatCannotBeWrittenCountsNoInvoiceAndGivesTheReason)
{
    facture("FA-0001", 10, le(3, 1));
    // A folder is put in the place of the workbook, so the file cannot be created there, while the
    // log beside it still can.
    ASSERT_TRUE(QDir().mkpath(classeur()));
    ouvrir();

    ClickButton(ecran.get(), QStringLiteral("BtnExport"));

    const QStringList erreurs = messages.textsOf(Kind::Erreur);
    ASSERT_EQ(erreurs.size(), 1);
    // Only the start is checked, as the reason that follows the path can vary with the system.
    EXPECT_TRUE(erreurs[0].startsWith(QStringLiteral("Erreur d'entrée-sortie sur le fichier ") + classeur())) << erreurs[0].toStdString();
    EXPECT_TRUE(messages.callsOf(Kind::InfoAsk).empty());
    EXPECT_TRUE(messages.callsOf(Kind::Info).empty());
    EXPECT_TRUE(QFileInfo(classeur()).isDir());
    // The run is still closed properly in the log, with a count of zero followed by the same error
    // as the one shown on screen.
    EXPECT_EQ(Joint(LignesLog(log())), Joint(Execution(Compte(0) + QStringList{QStringLiteral("Erreur : ") + erreurs[0]})));
}

TEST_F(DatesFactures, ThePrintIsALandscapePageOfTheListedInvoicesInTheListsOrder)
{
    facture("FA-0001", 100, le(3, 1), "TFF");
    facture("FA-0002", 200, le(3, 2), "FFF");
    facture("FA-0003", 300, le(3, 3), "TTT", {{QStringLiteral("DF_DATE_REGLEE"), le(3, 4)}});
    // In the fiscal year but outside March: it is listed on opening and must be gone from the
    // print after the search.
    facture("FA-HORS", 300, le(5, 3));
    ouvrir();
    periode(QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
    ClickButton(ecran.get(), QStringLiteral("BtnNouveau"));

    imprimer(false);

    EXPECT_TRUE(messages.calls().empty()) << Joint(messages.textsOf(Kind::Erreur));
    EXPECT_EQ(PdfInfo(papier(), QStringLiteral("Pages")), QStringLiteral("1"));
    // 842 x 595 points is A4 on its long side.
    EXPECT_TRUE(PdfInfo(papier(), QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595 pts")))
        << PdfInfo(papier(), QStringLiteral("Page size")).toStdString();
    const QString texte = PdfTexte(papier());
    // The expected texts include values taken from the data: 360,00 is 300 plus 20 % VAT, and
    // 04/03/2026 is the payment day of FA-0003.
    for (const char* attendu : {"LISTE DES FACTURES ENTRE LE 01/03/2026 ET LE 31/03/2026", "N° Facture", "Client", "Raison Sociale / Nom Prénom",
             "Objet", "Date", "HT", "TVA", "TTC", "Validée", "Réglée le...", "Annulée", "Edité le 10/03/2026", "04/03/2026", "360,00"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu << "\n" << texte.toStdString();
    // The spaces are left loose because text extraction may add or drop some. The word boundary
    // keeps a total such as 12 from passing for 1.
    EXPECT_EQ(texte.count(QRegularExpression(QStringLiteral("Page n°\\s+1\\s+/ ?1\\b"))), 1) << texte.toStdString();
    EXPECT_FALSE(texte.contains(QStringLiteral("FA-HORS")));
    const std::vector<TMot> mots = PdfMots(papier());
    const TMot titre = PdfMot(mots, QStringLiteral("LISTE"));
    const TMot trois = PdfMot(mots, QStringLiteral("FA-0003"));
    const TMot deux = PdfMot(mots, QStringLiteral("FA-0002"));
    const TMot un = PdfMot(mots, QStringLiteral("FA-0001"));
    // Tops grow down the page, so the title comes first, then the invoices from newest to oldest.
    EXPECT_LT(titre.Boite.top(), trois.Boite.top());
    EXPECT_LT(trois.Boite.top(), deux.Boite.top());
    EXPECT_LT(deux.Boite.top(), un.Boite.top());
    // The dark-blue title and header band with white text in colour.
    const QImage page = PdfImage(papier(), 1);
    // Counts the pixels within 3 of the band's colour on each channel, which absorbs small
    // rendering differences. The threshold of 20000 calls for filled areas, beyond a few thin
    // strokes.
    int bleu = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            bleu += std::abs(c.red() - 0x0B) <= 3 && std::abs(c.green() - 0x41) <= 3 && std::abs(c.blue() - 0x6D) <= 3;
        }
    EXPECT_GT(bleu, 20000);
}

TEST_F(DatesFactures, InBlackAndWhiteThePrintHasNoColour)
{
    facture("FA-0001", 100, le(3, 1), "TFF");
    ouvrir();

    imprimer(true);

    const QString texte = PdfTexte(papier());
    // No search was run, so the title gives the period proposed on opening.
    EXPECT_TRUE(texte.contains(QStringLiteral("LISTE DES FACTURES ENTRE LE 01/01/2026 ET LE 31/12/2026"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("FA-0001")));
    const QImage page = PdfImage(papier(), 1);
    // A pixel counts as coloured when its strongest and weakest channels differ by more than 40.
    // Greys differ by 0, while the blue of the colour print, 0x6D against 0x0B, differs by 98 and
    // would be counted.
    int couleur = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            couleur += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40;
        }
    EXPECT_EQ(couleur, 0);
}

// Invoice n is dated month 1 + n % 12 and day 1 + n % 28, so every date exists, February included,
// and falls in 2026. Number 150 lands on 11 July.
TEST_F(DatesFactures, TheExportAndThePrintTakeEveryInvoiceBeyondTheRowsShown)
{
    // More invoices than the grid reads at first.
    for (int n = 1; n <= 150; ++n)
        facture(QStringLiteral("FA-%1").arg(n, 3, 10, QLatin1Char('0')).toLatin1().constData(), 10, le(1 + n % 12, 1 + n % 28));
    ouvrir();
    messages.setDefaultQuestion(false);
    ClickButton(ecran.get(), QStringLiteral("BtnExport"));
    // 150 invoices and the heading row.
    EXPECT_EQ(LuParOpenpyxl(classeur(), CellulesLues::AvecTypes).size(), 151);
    // Index 4 is the count line, after the three heading lines and the blank one of the log.
    EXPECT_EQ(LignesLog(log()).mid(4, 1), Compte(150));

    imprimer(false);

    const QString texte = PdfTexte(papier());
    // Each number once in its own column, left of the customer's code; the objects repeat it further right.
    int numeros = 0;
    // The pattern must match the whole word, and its left edge must lie within the first 75 points
    // of the page.
    for (const TMot& mot : PdfMots(papier()))
        numeros += mot.Boite.left() < 75 && QRegularExpression(QStringLiteral("^FA-\\d{3}$")).match(mot.Texte).hasMatch();
    EXPECT_EQ(numeros, 150);
    const QString pages = PdfInfo(papier(), QStringLiteral("Pages"));
    EXPECT_GT(pages.toInt(), 1);
    // Each page carries the total once after a slash, so the total must be found as many times as
    // there are pages.
    EXPECT_EQ(texte.count(QRegularExpression(QStringLiteral("/ ?%1\\b").arg(pages))), pages.toInt()) << texte.toStdString();
}

TEST_F(DatesFactures, ThePreviewShowsTheListOfThePeriod)
{
    facture("FA-0001", 100, le(3, 1));
    ouvrir();
    // Two steps are queued in the order the windows appear: the print choice, then the preview it
    // opens.
    OnNextModal([](QWidget* fiche) {
        ClickButton(fiche, QStringLiteral("RgChoixImpression1"));
        ClickButton(fiche, QStringLiteral("BtnValider"));
    });
    QString titre;
    OnNextModal([&](QWidget* apercu) {
        titre = apercu->windowTitle();
        PressKey(apercu, Qt::Key_Escape);
    });
    ClickButton(ecran.get(), QStringLiteral("BtnImprimer"));
    ExpectModalStepsDone();
    EXPECT_EQ(titre, QStringLiteral("Prévisualisation - page 1/1"));
    // The preview leaves its page count in this global, which TearDown sets back to 0.
    EXPECT_EQ(NombrePagesDocument, 1);
    EXPECT_TRUE(messages.calls().empty()) << Joint(messages.textsOf(Kind::Erreur));
    // Back on the list as it was.
    EXPECT_EQ(numeros(), QStringList{QStringLiteral("FA-0001")});
}

TEST_F(DatesFactures, ACancelledPrintChoiceDoesNothing)
{
    facture("FA-0001", 100, le(3, 1));
    ouvrir();
    OnNextModal([this](QWidget* fiche) {
        // The output file is set even though the choice is cancelled: had anything been printed,
        // it would be at this path, so its absence proves that nothing was.
        ImprimanteCourante().setOutputFileName(papier());
        ClickButton(fiche, QStringLiteral("BtnAnnuler"));
    });
    ClickButton(ecran.get(), QStringLiteral("BtnImprimer"));
    ExpectModalStepsDone();
    EXPECT_FALSE(QFileInfo::exists(papier()));
    EXPECT_TRUE(messages.calls().empty());
}

// The command returns only once the screen is closed, so the list is read in the modal step. Both
// ways out, Escape and BtnQuitter, must leave the global pointer null, which lets the command open
// a new screen the second time.
TEST_F(DatesFactures, TheMenuCommandOpensTheScreenModallyAndEscapeClosesIt)
{
    facture("FA-1", 100, le(3, 1));
    QStringList vus;
    OnNextModal(QStringLiteral("FrmDatesFactures"), [&](QWidget* w) {
        vus = TextesColonne(w, QStringLiteral("DbgFD"), ColNum);
        PressKey(w, Qt::Key_Escape);
    });
    OuvrirDatesFactures();
    ExpectModalStepsDone();
    EXPECT_EQ(vus, QStringList{QStringLiteral("FA-1")});
    EXPECT_EQ(FrmDatesFactures, nullptr);

    OnNextModal(QStringLiteral("FrmDatesFactures"), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnQuitter")); });
    OuvrirDatesFactures();
    ExpectModalStepsDone();
    EXPECT_EQ(FrmDatesFactures, nullptr);
}

} // namespace
