// The notes list and the note entry on a company opened the program's way: the bound searches,
// one note per customer, the reminder's due date required then cleared with the reminder, the
// dates on the program clock, and a deletion that asks nothing.
#include "FAjoutModContactClient.h"
#include "FAjoutModNote.h"
#include "FNote.h"
#include "FSelection.h"
#include "MNote.h"
#include "ModalDriver.h"
#include "SuivisFixture.h"
#include "UClassesParam.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Drives the notes list and the windows it opens, then checks what reaches the list's query, the
// recorded messages and the CLI_NOTES table. The tests start from three customers, two of whom
// have a note, put in place before the list is built. The windows are modal, so their steps are
// registered with OnNextModal before the click that opens them, and ExpectModalStepsDone then
// checks that they ran. The clock is maintenant, moved by a test when a creation stamp must differ
// from a modification stamp.
QDateTime MomentNote(int Heure)
{
    return QDateTime(QDate(2026, 6, 15), QTime(Heure, 5, 40));
}

struct Notes : SuivisFixture {
    std::unique_ptr<TFrmNote> liste;

    void SetUp() override
    {
        // The clock reads 09:05:40, one hour after the creation time of the notes inserted below,
        // so the stamp of a new note can be told from theirs.
        maintenant = MomentNote(9);
        SuivisFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only; without this test the
        // inserts below would still run.
        if (HasFatalFailure())
            return;
        // L'ATELIER carries the apostrophe needed by the "l'a" search, and CL003 is left without a
        // note so that one can be created for it.
        for (const auto& [code, nom] : {std::pair{"CL001", "L'ATELIER"}, {"CL002", "DUPONT"}, {"CL003", "MARTIN"}})
            client(QString::fromLatin1(code), QString::fromLatin1(nom));
        // Both notes have a reminder due on 1 July and no modification date, the starting point
        // for the test that unticks the reminder.
        for (const char* code : {"CL001", "CL002"})
            inserer(QStringLiteral("CLI_NOTES"),
                {{QStringLiteral("CLI_CODE"), QString::fromLatin1(code)}, {QStringLiteral("CLI_NOTE_RAPPEL"), QStringLiteral("T")},
                    {QStringLiteral("CLI_NOTE_DATE_ECHEANCE"), QDateTime(QDate(2026, 7, 1), QTime(0, 0))},
                    {QStringLiteral("CLI_NOTE_DATE_CREAT"), MomentNote(8)}});
        liste = std::make_unique<TFrmNote>(nullptr, RequeteToutesNotes);
        liste->show();
    }
    void TearDown() override
    {
        // Left to the fixture's destructor, the list would outlive the base TearDown, so it is
        // destroyed first.
        liste.reset();
        SuivisFixture::TearDown();
    }
    // Walks the list's own query from first to last, so the result follows the current searches
    // and row order. It moves the current row: a test that then modifies or deletes must Locate
    // its note first.
    QStringList codes()
    {
        QStringList lus;
        TSQuery& notes = liste->Module->TblSuiviNote;
        for (notes.First(); !notes.Eof(); notes.Next())
            lus << notes.FieldByName(QStringLiteral("CLI_CODE")).AsString();
        return lus;
    }
    // Reads the stored row, not the list, as reminder|due date|creation|modification. COALESCE is
    // needed because joining a NULL in SQL makes the whole string NULL; a missing date thus shows
    // as nothing between two bars, as in "F||...".
    QString note(const QString& Code)
    {
        return valeur(
            QStringLiteral("SELECT CLI_NOTE_RAPPEL || '|' || COALESCE(CAST(CLI_NOTE_DATE_ECHEANCE AS DATE), '') || '|' || "
                           "COALESCE(CLI_NOTE_DATE_CREAT, '') || '|' || COALESCE(CLI_NOTE_DATE_MOD, '') FROM CLI_NOTES WHERE CLI_CODE = :C"),
            {{QStringLiteral("C"), Code}})
            .toString();
    }
    // Only registers the steps, so it must be called before the click that opens the selection
    // window. The name is captured by value because the steps run after this method has returned.
    static void choisirClient(const QString& Nom)
    {
        OnNextModal(QStringLiteral("FrmSelClient"), [Nom](QWidget* w) {
            TypeText(Control<QLineEdit>(w, QStringLiteral("EdRechRaisoc")), Nom);
            ClickButton(w, QStringLiteral("BtnValider"));
        });
    }
};

} // namespace

TEST_F(Notes, TheSearchesTakeTheTypedTextsAsTheyAre)
{
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("CL001"), QStringLiteral("CL002")}));
    // An empty text sets no condition, and two texts must both match. Case is ignored and the
    // match may fall anywhere: "2" finds CL002, "l'a" finds L'ATELIER. In the last two cases the
    // characters are plain text; as a wildcard, % would return both notes.
    const struct {
        const char* Code;
        const char* Raisoc;
        QStringList Trouves;
    } cas[] = {
        {"", "l'a", {QStringLiteral("CL001")}},
        {"cl00", "", {QStringLiteral("CL001"), QStringLiteral("CL002")}},
        {"2", "dup", {QStringLiteral("CL002")}},
        {"", "%", {}},
        {"", "' OR 1=1 --", {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.Code) + "/" + c.Raisoc);
        // No button is clicked: changing the text is enough to filter the list. Both boxes are set
        // in each case, so nothing remains from the previous one.
        liste->EdRechClient->setText(QString::fromUtf8(c.Code));
        liste->EdRechRaisoc->setText(QString::fromUtf8(c.Raisoc));
        EXPECT_EQ(codes(), c.Trouves);
        EXPECT_EQ(liste->BtnModifier->isEnabled(), !c.Trouves.isEmpty());
    }
}

TEST_F(Notes, ACustomerHasOneNoteWhoseReminderNeedsItsDate)
{
    choisirClient(QStringLiteral("ATELIER"));
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    ExpectModalStepsDone();
    EXPECT_EQ(
        messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Une note existe déjà pour ce client, vous ne pouvez pas en créer une nouvelle")});
    // The refused creation must not leave the query in insertion.
    EXPECT_EQ(liste->Module->TblSuiviNote.State(), dsBrowse);

    messages.clear();
    choisirClient(QStringLiteral("MARTIN"));
    // A single click on BtnCreer opens the customer selection and then this window, so the steps
    // are registered in that order.
    OnNextModal(QStringLiteral("FrmAjoutModNote"), [](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModNote*>(fenetre);
        EXPECT_EQ(d->EdCliRaisoc->text(), QStringLiteral("MARTIN"));
        EXPECT_FALSE(d->EdDateEcheance->isEnabled());
        d->cbxRappel->click();
        EXPECT_TRUE(d->EdDateEcheance->isEnabled());
        // The first save has a ticked reminder and no date: it is refused and the window stays
        // open, which lets the second save succeed with the typed date.
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
        EXPECT_TRUE(d->isVisible());
        TypeText(d->EdDateEcheance, QStringLiteral("20/06/2026"));
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnCreer, Qt::LeftButton);
    ExpectModalStepsDone();
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        QStringList{QStringLiteral("La date d'échéance du rappel est obligatoire si vous cochez la case \"Rappel\"")});
    // The creation stamp is the clock's 09:05:40, and the empty last part shows that creating a
    // note does not count as modifying it.
    EXPECT_EQ(note(QStringLiteral("CL003")), QStringLiteral("T|2026-06-20|2026-06-15 09:05:40.0000|"));
    EXPECT_EQ(codes().size(), 3);
}

TEST_F(Notes, UntickingTheReminderClearsItsDateAndTheSaveStampsTheChange)
{
    // BtnModifier works on the query's current row, hence the Locate before the click.
    ASSERT_TRUE(liste->Module->TblSuiviNote.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL002")));
    // Three hours after the creation at 08:05:40, so the two stamps in the final check cannot be
    // confused.
    maintenant = MomentNote(11);
    OnNextModal(QStringLiteral("FrmAjoutModNote"), [](QWidget* fenetre) {
        auto* d = static_cast<TFrmAjoutModNote*>(fenetre);
        EXPECT_EQ(d->EdDateEcheance->text(), QStringLiteral("01/07/2026"));
        d->cbxRappel->click();
        EXPECT_TRUE(d->EdDateEcheance->text().isEmpty());
        ClickButton(fenetre, QStringLiteral("BtnEnregistrer"));
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    ExpectModalStepsDone();
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    EXPECT_EQ(note(QStringLiteral("CL002")), QStringLiteral("F||2026-06-15 08:05:40.0000|2026-06-15 11:05:40.0000"));
}

TEST_F(Notes, ADeletionAsksNothingWhateverTheSettings)
{
    ParamGeneraux->SetOpeConfSupp(true);
    ASSERT_TRUE(liste->Module->TblSuiviNote.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL001")));
    QTest::mouseClick(liste->BtnSupprimer, Qt::LeftButton);
    EXPECT_TRUE(messages.calls().empty());
    // LIST joins the remaining codes with commas, so "CL002" alone proves both that one note is
    // left and that the right one went.
    EXPECT_EQ(valeur(QStringLiteral("SELECT LIST(CLI_CODE) FROM CLI_NOTES")).toString(), QStringLiteral("CL002"));
}

TEST_F(Notes, AContactAddedFromTheNoteShowsInItsContactsWindow)
{
    ASSERT_TRUE(liste->Module->TblSuiviNote.Locate(QStringLiteral("CLI_CODE"), QStringLiteral("CL002")));
    QStringList lignes;
    // The windows opened from the note are nested: each one's steps are registered inside this
    // step, just before the click that opens it.
    OnNextModal(QStringLiteral("FrmAjoutModNote"), [this, &lignes](QWidget* fenetre) {
        ClickButton(fenetre, QStringLiteral("ImgCCInactif"));
        EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Aucun contact pour ce client")});
        OnNextModal(QStringLiteral("FrmAjoutModContactClient"), [](QWidget* w) {
            auto* fiche = static_cast<TFrmAjoutModContactClient*>(w);
            fiche->RgCivilite->button(1)->click();
            TypeText(fiche->EdInterlocuteur, QStringLiteral("Porthos"), AfterTyping::Leave);
            TypeText(fiche->EdCliMail, QStringLiteral("porthos@dupont.fr"), AfterTyping::Leave);
            fiche->BtnEnregistrer->click();
        });
        ClickButton(fenetre, QStringLiteral("AdvGlowButton2"));
        OnNextModal(QStringLiteral("FrmDetailContactNote1"), [&lignes](QWidget* w) {
            const auto* contacts = Control<QListWidget>(w, QStringLiteral("DBAdvSmoothListBox1"));
            for (int i = 0; i < contacts->count(); ++i)
                lignes << contacts->item(i)->text();
            static_cast<QDialog*>(w)->reject();
        });
        // The same button that gave the "Aucun contact" message now opens the contacts window,
        // since the customer has a contact.
        ClickButton(fenetre, QStringLiteral("ImgCCInactif"));
        ClickButton(fenetre, QStringLiteral("BtnFermer"));
    });
    QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
    ExpectModalStepsDone();
    EXPECT_EQ(lignes,
        QStringList{QStringLiteral(
            "Porthos\nE-mail : porthos@dupont.fr\nTéléphone fixe : Non renseigné - Fax : Non renseigné - Téléphone mobile : Non renseigné")});
    // The customer code was never typed in the contact window; it comes from the note being
    // modified.
    EXPECT_EQ(valeur(QStringLiteral("SELECT CLI_CODE FROM CONTACT_CLIENT WHERE CLI_INTERLOCUTEUR = 'Porthos'")).toString(), QStringLiteral("CL002"));
}
