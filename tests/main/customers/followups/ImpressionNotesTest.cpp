// The note prints: one customer's note from the note entry, with the first address from the notes
// list and the head office from the customer module, its reminder check, and the notes of several
// customers picked in the selection window, one group each in list order.
#include "EditionsAutres.h"
#include "EditionsSuivisPDF.h"
#include "FAjoutModNote.h"
#include "FNote.h"
#include "FSelNoteClient.h"
#include "FSelection.h"
#include "MClient.h"
#include "MNote.h"
#include "ModalDriver.h"
#include "Poppler.h"
#include "SuivisFixture.h"
#include "UClassesParam.h"
#include "UStdCom1Fiche.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Four customers whose two addresses carry different texts, and helpers that drive the preview and
// read the PDF it wrote. The tests tell from the printed text which address and which dates were
// taken.
struct ImpressionNotes : SuivisFixture {
    void SetUp() override
    {
        SuivisFixture::SetUp();
        // A fatal assertion in the base SetUp() only leaves that function. Without this check the
        // lines below would run on a company that was not opened.
        if (HasFatalFailure())
            return;
        DefinirEditionsSuivisPDF();
        Chemins->SetChemResultat(home.path() + QStringLiteral("/Résultats/"));
        ParamGeneraux->SetReplaceFichier(true);
        const std::pair<const char*, const char*> clients[] = {{"CL001", "DUPONT"}, {"CL002", "MARTIN"}, {"CL003", "BERNARD"}, {"CL004", "PETIT"}};
        for (const auto& [code, nom] : clients) {
            client(QString::fromLatin1(code), QString::fromLatin1(nom));
            // The code is part of each address, so "Livraison CL003" and "Siège CL003" name both
            // the customer and the kind of address in the PDF text.
            sql(QStringLiteral("UPDATE CLI_ADR SET CLI_ADR1 = 'Livraison ' || CLI_CODE WHERE CLI_CODE = :C"), {{QStringLiteral("C"), code}});
            sql(QStringLiteral("UPDATE CLI_ADR_SIEGE SET CLI_ADR1 = 'Siège ' || CLI_CODE WHERE CLI_CODE = :C"), {{QStringLiteral("C"), code}});
        }
        // This title prints as the "M." of "M. DUPONT", which the head office test expects.
        sql(QStringLiteral("UPDATE CLIENT SET CIVILITE = 3 WHERE CLI_CODE = 'CL001'"));
    }
    void TearDown() override
    {
        delete FrmSelNoteClient;
        // The constructions are registered outside the fixture object and would outlive the test,
        // so each code is given an empty one again before the base fixture is taken down.
        for (const char* code : {"RI", "NO", "NO2", "N2"})
            DefinirConstructionPDF(QLatin1String(code), {});
        SuivisFixture::TearDown();
    }
    // Every note has a reminder, a due date and a creation date. Modifiee decides only whether the
    // modification date is written; otherwise the column is left out of the insert.
    void note(const char* Code, const char* Texte, bool Modifiee)
    {
        ParametresSql valeurs{{QStringLiteral("CLI_CODE"), QString::fromLatin1(Code)}, {QStringLiteral("CLI_NOTE_RAPPEL"), QStringLiteral("T")},
            {QStringLiteral("CLI_NOTE_DATE_ECHEANCE"), QDateTime(QDate(2026, 7, 1), QTime(0, 0))},
            {QStringLiteral("CLI_NOTE_DATE_CREAT"), QDateTime(QDate(2026, 6, 1), QTime(8, 0))},
            {QStringLiteral("CLI_COMMENTAIRE"), QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(Texte))}};
        if (Modifiee)
            valeurs.emplace_back(QStringLiteral("CLI_NOTE_DATE_MOD"), QDateTime(QDate(2026, 6, 10), QTime(9, 30)));
        inserer(QStringLiteral("CLI_NOTES"), valeurs);
    }
    // The preview asked, its PDF written, the preview closed.
    static void apercuPDF()
    {
        OnNextModal(QStringLiteral("FrmImpAper"), [](QWidget* w) {
            ClickButton(w, QStringLiteral("RgChoixImpression1"));
            ClickButton(w, QStringLiteral("BtnValider"));
        });
        OnNextModal(QStringLiteral("FrmEditionOther"), [](QWidget* w) {
            ClickButton(w, QStringLiteral("BtnPdf"));
            ClickButton(w, QStringLiteral("BtnQuitter"));
        });
    }
    // The text of the PDF of that name in the results folder.
    QString texte(const QString& Nom)
    {
        const QString fichier = Chemins->WChemResultat() + Nom;
        // The expectation does not stop the test, hence the second look at the file below: a
        // missing PDF gives an empty text and failed comparisons, not an attempt to read it.
        EXPECT_TRUE(QFile::exists(fichier)) << Nom.toStdString();
        return QFile::exists(fichier) ? PdfTexte(PdfVerifie(fichier)) : QString();
    }
    // Gives the first line that starts with Debut, with each run of blanks reduced to one, so the
    // column spacing of the PDF does not matter. It is a plain prefix: "Rappel" would also match a
    // line starting with "Rappeler". Nothing found gives an empty string.
    static QString ligne(const QString& Texte, const QString& Debut)
    {
        for (const QString& l : Texte.split(QLatin1Char('\n')))
            if (l.trimmed().startsWith(Debut))
                return l.simplified();
        return {};
    }
};

} // namespace

TEST_F(ImpressionNotes, FromTheNotesListANewNotePrintsTheFirstAddressAndNoModificationDate)
{
    TFrmNote liste(nullptr, RequeteToutesNotes);
    liste.show();
    OnNextModal(QStringLiteral("FrmSelClient"), [](QWidget* w) {
        TypeText(Control<QLineEdit>(w, QStringLiteral("EdRechRaisoc")), QStringLiteral("BERNARD"));
        ClickButton(w, QStringLiteral("BtnValider"));
    });
    OnNextModal(QStringLiteral("FrmAjoutModNote"), [this](QWidget* w) {
        auto* d = static_cast<TFrmAjoutModNote*>(w);
        d->cbxRappel->click();
        ClickButton(w, QStringLiteral("BtnImprimer"));
        // The first click is refused because the reminder is ticked without a due date. The
        // preview steps are queued only after the date is typed, since no preview opens before
        // that.
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("La date d'échéance est obligatoire si la case \"Rappel\" est cochée")});
        TypeText(d->EdDateEcheance, QStringLiteral("20/06/2026"));
        apercuPDF();
        ClickButton(w, QStringLiteral("BtnImprimer"));
        ClickButton(w, QStringLiteral("BtnFermer"));
    });
    // The click runs the whole chain, from the choice of the customer to the note entry, which is
    // why both steps are queued above in the order their windows open.
    QTest::mouseClick(liste.BtnCreer, Qt::LeftButton);
    ExpectModalStepsDone();
    const QString pdf = texte(QStringLiteral("Notes - CL003.pdf"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Livraison CL003")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("Siège CL003")));
    EXPECT_EQ(ligne(pdf, QStringLiteral("Rappel")), QStringLiteral("Rappel X Echéance 20/06/2026"));
    EXPECT_EQ(ligne(pdf, QStringLiteral("Date de création")), QStringLiteral("Date de création 15/06/2026 10:00:00"));
    // The caption alone: a new note has no modification date, and the line must still be printed.
    EXPECT_EQ(ligne(pdf, QStringLiteral("Date de dernière modification")), QStringLiteral("Date de dernière modification"));
}

TEST_F(ImpressionNotes, FromTheCustomerModuleTheNotePrintsTheHeadOffice)
{
    // The note is stored with a modification date of 10/06/2026 09:30, which the last check
    // expects to be replaced by the moment of opening.
    note("CL001", "Rappeler pour le devis", true);
    TMdClient md;
    md.TblClient.Open();
    ASSERT_TRUE(md.TblClient.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL001")));
    // The customer code is a parameter of the query, so the table is closed, given the code and
    // opened again. Edit() then comes before the window is built, which makes this entry a
    // modification.
    md.TblSuiviNote.Close();
    md.TblSuiviNote.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(QStringLiteral("CL001"));
    md.TblSuiviNote.Open();
    md.TblSuiviNote.Edit();
    TFrmAjoutModNote saisie(nullptr, md.TblSuiviNote, md.VueSaisie, 0, QStringLiteral("DUPONT"));
    saisie.show();
    apercuPDF();
    ClickButton(&saisie, QStringLiteral("BtnImprimer"));
    ExpectModalStepsDone();
    const QString pdf = texte(QStringLiteral("Notes - CL001.pdf"));
    for (const char* attendu : {"Notes", "M. DUPONT", "Siège CL001", "Rappeler pour le devis"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(attendu))) << attendu;
    EXPECT_FALSE(pdf.contains(QStringLiteral("Livraison CL001")));
    // Opened in modification, the note carries the moment of this opening.
    EXPECT_EQ(ligne(pdf, QStringLiteral("Date de dernière modification")), QStringLiteral("Date de dernière modification 15/06/2026 10:00:00"));
}

TEST_F(ImpressionNotes, TheTickedCustomersPrintOneGroupEachInListOrder)
{
    note("CL001", "Note de Dupont", true);
    note("CL002", "Note de Martin", false);
    note("CL003", "Note de Bernard", true);
    note("CL004", "Note de Petit", true);
    OnNextModal(QStringLiteral("FrmSelNoteClient"), [this](QWidget* w) {
        auto* s = static_cast<TFrmSelNoteClient*>(w);
        EXPECT_FALSE(s->LstClient->isVisible());
        // The list of customers is hidden until the second choice is made, and it then holds the
        // four customers who have a note.
        s->RGSelectionClient->button(1)->click();
        ASSERT_EQ(s->LstClient->topLevelItemCount(), 4);
        // Nothing is ticked yet: the window shows the error and stays open, so the same step can
        // go on with it.
        ClickButton(w, QStringLiteral("BtnValider"));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucune note client ne correspond à votre sélection")});
        EXPECT_TRUE(w->isVisible());
        for (int i : {0, 1, 3})
            s->LstClient->topLevelItem(i)->setCheckState(0, Qt::Checked);
        // Switching back and forth rebuilds the list unticked.
        s->RGSelectionClient->button(0)->click();
        s->RGSelectionClient->button(1)->click();
        EXPECT_EQ(s->LstClient->topLevelItem(0)->checkState(0), Qt::Unchecked);
        // Ticked on purpose in another order than the list's, so that the order in the PDF can
        // only come from the list.
        for (int i : {3, 1, 0, 2})
            s->LstClient->topLevelItem(i)->setCheckState(0, Qt::Checked);
        // A ticked customer whose note went meanwhile is left out.
        sql(QStringLiteral("DELETE FROM CLI_NOTES WHERE CLI_CODE = 'CL003'"));
        apercuPDF();
        ClickButton(w, QStringLiteral("BtnValider"));
        // Validating prints but leaves the window open, so it is closed here to let
        // CreerFicheSelect() return.
        ClickButton(w, QStringLiteral("BtnAnnuler"));
    });
    CreerFicheSelect(FrmSelNoteClient);
    ExpectModalStepsDone();
    const QString pdf = texte(QStringLiteral("Notes Clients.pdf"));
    const qsizetype dupont = pdf.indexOf(QStringLiteral("Note de Dupont"));
    const qsizetype martin = pdf.indexOf(QStringLiteral("Note de Martin"));
    const qsizetype petit = pdf.indexOf(QStringLiteral("Note de Petit"));
    // indexOf() gives -1 for a missing text. With dupont at 0 or more and each position above the
    // one before, all three notes are present and in order.
    EXPECT_TRUE(dupont >= 0 && dupont < martin && martin < petit) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("Note de Bernard")));
    EXPECT_EQ(pdf.count(QStringLiteral("Date de création")), 3);
    // The first address of each, and the modification date only where there is one.
    EXPECT_TRUE(pdf.contains(QStringLiteral("Livraison CL004")));
    // Four notes were stored, three of them with this date. CL003 is left out, so CL001 and CL004
    // print it, and CL002 has none to print.
    EXPECT_EQ(pdf.count(QStringLiteral("10/06/2026 09:30:00")), 2);
}
