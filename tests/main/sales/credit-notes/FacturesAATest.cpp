// The list of credit notes on deposits on a real database: the credit notes of the year with
// their deposits, the searches, the colours and buttons by state, the change of number, the
// deletion and the posting of a credit note on a deposit.
#include "FacturesFixture.h"

#include "FFactures_AA.h"
#include "Globales.h"
#include "Grille.h"
#include "ModalDriver.h"
#include "Navigation.h"
#include "RegistreRempli.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

using Kind = ScriptedMessages::Kind;

// These texts are compared whole with what the list shows, so a change of wording there has to be
// repeated here.
const QString Cloture = QStringLiteral("Opération interdite sur un exercice clôturé");
const QString Question = QStringLiteral("Etes-vous certain de vouloir supprimer cet avoir ?");
const QString Partiel = QStringLiteral("La suppression de l'avoir est impossible, un paiement partiel a été réalisé sur ce dernier");
const QString ValideNonSupprime = QStringLiteral("Vous ne pouvez pas supprimer un avoir d'acompte validé");
const QString ValideNonRenumerote = QStringLiteral("Vous ne pouvez pas modifier le numéro d'un avoir d'acompte validé");

// The list stays null until a test calls ouvrir(). Rows are inserted first, because the grid is
// read as the window opened it, or as a later search reloaded it.
struct AvoirsAcompte : Factures {
    std::unique_ptr<TFrmFactures_AA> liste;

    void TearDown() override
    {
        // The window goes before the base fixture is torn down, so that it never outlives what
        // that fixture set up.
        liste.reset();
        Factures::TearDown();
    }
    // The list as the main window opens it.
    void ouvrir()
    {
        // The document type is a global, set before the window is built so that its constructor
        // already finds it.
        TypeDFCourant = QStringLiteral("AA");
        liste = std::make_unique<TFrmFactures_AA>();
        // The unique_ptr owns the window. If closing it also deleted it, the pointer would later
        // free it a second time.
        liste->setAttribute(Qt::WA_DeleteOnClose, false);
        liste->show();
    }
    // A credit note on a deposit in that state (validated, refunded, cancelled), crediting the
    // deposit Acompte when one is given.
    void avoir(const char* Num, const char* Etat, const char* Acompte, const QString& Client = QStringLiteral("CL00001"), int Exercice = 1)
    {
        // Etat is read by position and needs at least three characters: "TFT" stores DF_VALIDE T,
        // DF_REGLEE F and DF_ANNULEE T.
        const auto drapeau = [&](int i) { return QString(QLatin1Char(Etat[i])); };
        document(QString::fromLatin1(Num), QStringLiteral("AA"), {},
            {{QStringLiteral("DF_VALIDE"), drapeau(0)}, {QStringLiteral("DF_REGLEE"), drapeau(1)}, {QStringLiteral("DF_ANNULEE"), drapeau(2)},
                {QStringLiteral("CLI_CODE"), Client}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Raison ") + Client},
                {QStringLiteral("ID_EXERCICE"), Exercice}, {QStringLiteral("DF_MONTANT"), 150.0}, {QStringLiteral("DF_MONTANT_TVA"), 20.0}});
        // The deposit points to its credit note through DF_AC_AV_ASS. With a null Acompte no
        // FACTACT row is written, and the credit note stands without a deposit.
        if (Acompte)
            inserer(QStringLiteral("FACTACT"),
                {{QStringLiteral("DF_NUM"), QString::fromLatin1(Acompte)}, {QStringLiteral("ID_EXERCICE"), Exercice},
                    {QStringLiteral("CLI_CODE"), Client}, {QStringLiteral("DF_AC_AV_ASS"), QString::fromLatin1(Num)}});
    }
    // Each listed row as its credit note's and deposit's numbers.
    QStringList listees()
    {
        // Rows keep the order of the grid, so comparing this list also checks the sorting. A
        // credit note without a deposit ends with the slash, as in "AA-4/".
        QStringList n;
        const QAbstractItemModel* m = liste->DbgAcompte->model();
        for (int r = 0; r < m->rowCount(); ++r)
            n << m->index(r, 0).data().toString() + QLatin1Char('/') + m->index(r, 1).data().toString();
        return n;
    }
    // Reads the database, not the grid: each credit note on a deposit with the number of deposits
    // that point to it. "AA-1 1" means that AA-1 is stored and one deposit is still linked to it.
    QStringList stockes()
    {
        return lignes(QStringLiteral("SELECT F.DF_NUM, (SELECT COUNT(*) FROM FACTACT A WHERE A.DF_AC_AV_ASS = F.DF_NUM) FROM FACTDEV F "
                                     "WHERE F.DF_TYPE = 'AA' ORDER BY F.DF_NUM"));
    }
    // The list on the row of that credit note, as a click on it puts it.
    void sur(const QString& Num)
    {
        const QAbstractItemModel* m = liste->DbgAcompte->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == Num) {
                // Making the row current is what brings the buttons to the state of that credit
                // note.
                liste->DbgAcompte->setCurrentIndex(m->index(r, 0));
                return;
            }
        // This records a failure without stopping the test, so the caller goes on with whichever
        // row was current before.
        ADD_FAILURE() << "no row " << Num.toStdString();
    }
    // A number that isn't listed gives an invalid QVariant, which reads as an empty string or as
    // 0.
    QVariant vu(const QString& Num, int Colonne, int Role)
    {
        const QAbstractItemModel* m = liste->DbgAcompte->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == Num)
                return m->index(r, Colonne).data(Role);
        return {};
    }
    // Which of the commands and navigation buttons are enabled, in a fixed order.
    QString actifs()
    {
        QString a;
        // The order of this list fixes the meaning of each character: seven for print, refund,
        // delete and renumber with their labels, then four for first, previous, next and last.
        for (QWidget* w : std::initializer_list<QWidget*>{liste->BtnImprimer, liste->LblImprimer, liste->BtnEncaisser, liste->LblRembourser,
                 liste->BtnSupprimer, liste->LblSupprimer, liste->BtnModifierNumFact, liste->Navigation->BtnFirst, liste->Navigation->BtnPrec,
                 liste->Navigation->BtnSuiv, liste->Navigation->BtnLast})
            a += w->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        // The delete action is a QAction and not a QWidget, so it can't join the loop; it makes
        // the twelfth character.
        return a + (liste->ActSupprimer->isEnabled() ? QLatin1Char('1') : QLatin1Char('0'));
    }
};

TEST_F(AvoirsAcompte, TheYearsCreditNotesOnDepositsComeWithTheirDepositHighestDepositFirst)
{
    // A second fiscal year, neither closed nor the default one, to hold AA-5.
    inserer(QStringLiteral("EXERCICES"),
        {{QStringLiteral("ID"), 2}, {QStringLiteral("DT_DEB_EX"), QDate(2027, 1, 1)}, {QStringLiteral("DT_FIN_EX"), QDate(2027, 12, 31)},
            {QStringLiteral("EX_CLOTURE"), QStringLiteral("F")}, {QStringLiteral("EX_DEFAULT"), QStringLiteral("F")}});
    // The deposits are numbered out of step with the credit notes, so that sorting on the credit
    // note's number would give another order than the one expected.
    avoir("AA-1", "FFF", "AC-7");
    avoir("AA-2", "TFF", "AC-9");
    avoir("AA-3", "TTF", "AC-8");
    // Its deposit gone, a credit note stays listed, after those of a deposit.
    avoir("AA-4", "FFF", nullptr);
    avoir("AA-5", "FFF", "AC-10", QStringLiteral("CL00001"), 2);
    // An ordinary credit note, of type AV, which must stay out of a list of type AA.
    document(QStringLiteral("AV-1"), QStringLiteral("AV"), {});
    ouvrir();
    EXPECT_EQ(liste->windowTitle(), QStringLiteral("Liste des avoirs d'acompte"));
    EXPECT_EQ(
        listees(), (QStringList{QStringLiteral("AA-2/AC-9"), QStringLiteral("AA-3/AC-8"), QStringLiteral("AA-1/AC-7"), QStringLiteral("AA-4/")}));
    const QAbstractItemModel* m = liste->DbgAcompte->model();
    QStringList titres;
    for (int c = 0; c < m->columnCount(); ++c)
        titres << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titres,
        (QStringList{QStringLiteral("N° Avoir"), QStringLiteral("N° Acompte"), QStringLiteral("Client"), QStringLiteral("Raison Sociale"),
            QStringLiteral("TVA"), QStringLiteral("Montant"), QStringLiteral("Validé"), QStringLiteral("Réglé"), QStringLiteral("Le..."),
            QStringLiteral("Annulé")}));
    // Column 9 is "Annulé": the model still carries it, header included, but the grid doesn't show
    // it.
    EXPECT_TRUE(liste->DbgAcompte->isColumnHidden(9));
    // Only the figure matters here, so spaces around the formatted amount are dropped before
    // comparing.
    EXPECT_EQ(vu(QStringLiteral("AA-3"), 5, Qt::DisplayRole).toString().trimmed(), QStringLiteral("150,00"));
    // The yes/no columns speak through their check state; their display text is empty, so no T or
    // F appears beside the box.
    EXPECT_EQ(vu(QStringLiteral("AA-3"), 7, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(vu(QStringLiteral("AA-2"), 7, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_TRUE(vu(QStringLiteral("AA-3"), 7, Qt::DisplayRole).toString().isEmpty());

    // Changing the global alone doesn't touch the open grid; typing a search reloads it. "AA" is
    // in every number here, so only the fiscal year can explain that AA-5 alone is left.
    IdExerciceCourant = 2;
    liste->EdRechNum->setText(QStringLiteral("AA"));
    EXPECT_EQ(listees(), QStringList{QStringLiteral("AA-5/AC-10")});
}

TEST_F(AvoirsAcompte, SearchesFindTheTypedTextInTheirColumnWhateverItsCase)
{
    avoir("AA-2026-1", "FFF", "AC-2026-1", QStringLiteral("CL00001"));
    avoir("AA-2026-2", "FFF", "AC-2026-12", QStringLiteral("O'NEIL"));
    avoir("AA-2026-3", "FFF", "AC-2026-3", QStringLiteral("cl00002"));
    ouvrir();
    // Expected rows come highest deposit first, compared as text: AC-2026-3 precedes AC-2026-12,
    // which precedes AC-2026-1. A search matches anywhere in the column, so "l00002" finds cl00002
    // and "ac-2026-1" finds AC-2026-12 too. An apostrophe is plain text, and a search of spaces
    // counts as none.
    const struct {
        const char* boite;
        QString texte;
        QStringList trouves;
    } cas[] = {
        {"EdRechClient", QStringLiteral("CL000"), {QStringLiteral("AA-2026-3/AC-2026-3"), QStringLiteral("AA-2026-1/AC-2026-1")}},
        {"EdRechClient", QStringLiteral("l00002"), {QStringLiteral("AA-2026-3/AC-2026-3")}},
        {"EdRechClient", QStringLiteral("o'n"), {QStringLiteral("AA-2026-2/AC-2026-12")}},
        {"EdRechAcpt", QStringLiteral("ac-2026-1"), {QStringLiteral("AA-2026-2/AC-2026-12"), QStringLiteral("AA-2026-1/AC-2026-1")}},
        {"EdRechNum", QStringLiteral("aa-2026-3"), {QStringLiteral("AA-2026-3/AC-2026-3")}},
        {"EdRechNum", QStringLiteral("'"), {}},
        {"EdRechNum", QStringLiteral("   "),
            {QStringLiteral("AA-2026-3/AC-2026-3"), QStringLiteral("AA-2026-2/AC-2026-12"), QStringLiteral("AA-2026-1/AC-2026-1")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.boite + (" '" + c.texte.toStdString() + "'"));
        // The searches combine, so text left by the previous case would narrow the next one.
        for (QLineEdit* e : {liste->EdRechNum, liste->EdRechAcpt, liste->EdRechClient})
            e->clear();
        TypeText(liste.get(), QString::fromLatin1(c.boite), c.texte);
        EXPECT_EQ(listees(), c.trouves);
    }
    // The searches add up.
    liste->EdRechAcpt->clear();
    liste->EdRechNum->clear();
    // "cl" leaves credit notes 1 and 3. "-1" is in AC-2026-1 and AC-2026-12 but not in AC-2026-3,
    // so only the first credit note meets both.
    TypeText(liste.get(), QStringLiteral("EdRechClient"), QStringLiteral("cl"));
    TypeText(liste.get(), QStringLiteral("EdRechAcpt"), QStringLiteral("-1"));
    EXPECT_EQ(listees(), QStringList{QStringLiteral("AA-2026-1/AC-2026-1")});
    // No search brought up a message, not even the lone apostrophe, which would break a query
    // built by plain joining of text.
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(AvoirsAcompte, AnEmptyListOrASearchThatFindsNothingLeavesNoCommand)
{
    ouvrir();
    EXPECT_EQ(actifs(), QStringLiteral("000000000000"));
    // ouvrir() builds the new window before its assignment deletes the old one. Resetting here
    // keeps two lists from being alive together.
    liste.reset();

    avoir("AA-1", "FFF", "AC-1");
    avoir("AA-2", "FFF", "AC-2");
    ouvrir();
    // Seven commands on, then 00 for first and previous since the first row is current, 11 for
    // next and last since a second row follows, and a final 1 for the delete action.
    EXPECT_EQ(actifs(), QStringLiteral("111111100111"));
    // No client code contains this text, so the grid empties while the window is open, and the
    // buttons must follow as they do on an empty opening.
    liste->EdRechClient->setText(QStringLiteral("inconnu"));
    EXPECT_TRUE(listees().isEmpty());
    EXPECT_EQ(actifs(), QStringLiteral("000000000000"));
}

TEST_F(AvoirsAcompte, CommandsFollowTheStateOfTheCurrentCreditNote)
{
    // Print is on in every state; the refund until the credit note is refunded or cancelled.
    const struct {
        const char* numero;
        const char* etat;
        // Also true for a validated credit note: its button stays on and the refusal comes as a
        // message on the click.
        bool supprimer;
        // Like deletion, it stays on for a validated credit note, which is refused on the click. A
        // cancelled one can be deleted but not renumbered.
        bool renumeroter;
        bool rembourser;
    } cas[] = {
        {"AA-1", "FFF", true, true, true}, // draft
        {"AA-2", "TFF", true, true, true}, // validated, not refunded
        {"AA-3", "TTF", false, false, false}, // refunded
        {"AA-4", "TFT", true, false, false}, // cancelled
    };
    // Without deposits these rows have no distinct sort key, so the loop below finds each one by
    // its number and never by its place.
    for (const auto& c : cas)
        avoir(c.numero, c.etat, nullptr);
    ouvrir();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.numero);
        sur(QString::fromLatin1(c.numero));
        EXPECT_EQ(liste->BtnSupprimer->isEnabled(), c.supprimer);
        EXPECT_EQ(liste->LblSupprimer->isEnabled(), c.supprimer);
        EXPECT_EQ(liste->ActSupprimer->isEnabled(), c.supprimer);
        EXPECT_EQ(liste->BtnModifierNumFact->isEnabled(), c.renumeroter);
        EXPECT_TRUE(liste->BtnImprimer->isEnabled() && liste->LblImprimer->isEnabled());
        EXPECT_EQ(liste->BtnEncaisser->isEnabled(), c.rembourser);
        EXPECT_EQ(liste->LblRembourser->isEnabled(), c.rembourser);
    }
    EXPECT_EQ(liste->LblRembourser->text(), QStringLiteral("Marquer Remboursé"));
    EXPECT_EQ(liste->BtnEncaisser->toolTip(), QStringLiteral("Rembourser l'avoir d'acompte"));
    EXPECT_EQ(liste->LblImprimer->text(), QStringLiteral("Imprimer"));
}

TEST_F(AvoirsAcompte, RowsAreColouredByTheirState)
{
    avoir("AA-1", "FFF", nullptr);
    avoir("AA-2", "TFF", nullptr);
    avoir("AA-3", "TTF", nullptr);
    avoir("AA-4", "TFT", nullptr);
    avoir("AA-5", "FFT", nullptr);
    ouvrir();
    // Cancellation wins over validation: AA-4 and AA-5 differ in DF_VALIDE but share colour and
    // strike-out. A refunded row takes the text colour of the palette, so the expected value is
    // read from the palette instead of being written as numbers.
    const struct {
        const char* numero;
        QColor couleur;
        bool barre;
    } cas[] = {
        {"AA-1", QColor(231, 18, 142), false},
        {"AA-2", QColor(204, 219, 70), false},
        {"AA-3", QGuiApplication::palette().color(QPalette::WindowText), false},
        {"AA-4", QColor(0, 194, 242), true},
        {"AA-5", QColor(0, 194, 242), true},
    };
    // Columns 0, 3 and 8 (number, company name and date) stand for the row, to show that the style
    // isn't confined to one column.
    for (const auto& c : cas)
        for (int colonne : {0, 3, 8}) {
            SCOPED_TRACE(std::string(c.numero) + " " + std::to_string(colonne));
            const QString num = QString::fromLatin1(c.numero);
            EXPECT_EQ(vu(num, colonne, Qt::ForegroundRole).value<QColor>(), c.couleur);
            const QVariant police = vu(num, colonne, Qt::FontRole);
            // A cancelled row needs a font both struck out and italic. For the others, having no
            // font at all counts as plain, hence the test of validity first.
            EXPECT_EQ(police.isValid() && police.value<QFont>().strikeOut() && police.value<QFont>().italic(), c.barre);
        }
}

TEST_F(AvoirsAcompte, OnlyADraftChangesItsNumber)
{
    avoir("AA-2026-1", "FFF", "AC-1");
    avoir("AA-2026-2", "TFF", "AC-2");
    ouvrir();
    sur(QStringLiteral("AA-2026-2"));
    // The credit note is validated, so the error has to come without the renumbering window; no
    // step is prepared for one.
    ClickButton(liste.get(), QStringLiteral("BtnModifierNumFact"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{ValideNonRenumerote});

    // Forgets the refusal above, so that the next check sees only what the draft brings.
    messages.clear();
    sur(QStringLiteral("AA-2026-1"));
    // The step has to be registered before the click, because the click doesn't return until the
    // modal window is closed.
    OnNextModal(QStringLiteral("FrmModNumFact"), [](QWidget* w) {
        TypeText(w, QStringLiteral("EdNumFact"), QStringLiteral("AA-2026-7"));
        ClickButton(w, QStringLiteral("BtnOui"));
    });
    ClickButton(liste.get(), QStringLiteral("BtnModifierNumFact"));
    EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty());
    // The 1 after AA-2026-7 shows that the deposit followed the change: its DF_AC_AV_ASS now holds
    // the new number. Had it kept the old one, the count would be 0.
    EXPECT_EQ(stockes(), (QStringList{QStringLiteral("AA-2026-2 1"), QStringLiteral("AA-2026-7 1")}));
    EXPECT_EQ(listees(), (QStringList{QStringLiteral("AA-2026-2/AC-2"), QStringLiteral("AA-2026-7/AC-1")}));
}

TEST_F(AvoirsAcompte, ADeletionAsksWhenTheSettingSaysAndIsRefusedOnAValidatedOrRefundedCreditNote)
{
    const struct {
        const char* cas;
        const char* etat;
        // The part of the 150.00 already refunded, stored in CLI_AVOIR. With 40 the credit note is
        // partly refunded while its DF_REGLEE is still F, so the refusal can't come from that
        // flag.
        double rembourse;
        // The setting that asks before a deletion. The validated case has it on and still expects
        // no question: the refusal comes before the question would.
        bool confirmation;
        // Used only where a question is expected; elsewhere its value has no effect.
        bool reponse;
        QStringList questions;
        QStringList erreurs;
        bool supprime;
    } cas[] = {
        {"draft, asked, yes", "FFF", 0, true, true, {Question}, {}, true},
        {"draft, asked, no", "FFF", 0, true, false, {Question}, {}, false},
        {"draft, not asked", "FFF", 0, false, false, {}, {}, true},
        {"partly refunded", "FFF", 40, false, false, {}, {Partiel}, false},
        {"validated", "TFF", 0, true, true, {}, {ValideNonSupprime}, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // Each case starts again from the same two credit notes. AA-1 is the bystander that must
        // survive every deletion with its deposit still linked.
        sql(QStringLiteral("DELETE FROM FACTDEV"));
        sql(QStringLiteral("DELETE FROM FACTACT"));
        sql(QStringLiteral("DELETE FROM CLI_AVOIR"));
        avoir("AA-1", "FFF", "AC-1");
        avoir("AA-2", c.etat, "AC-2");
        // The credit held by the client: DF_NUM names the deposit and DF_AVOIR the credit note. A
        // deletion has to take this row away too.
        inserer(QStringLiteral("CLI_AVOIR"),
            {{QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_NUM"), QStringLiteral("AC-2")},
                {QStringLiteral("DF_AVOIR"), QStringLiteral("AA-2")}, {QStringLiteral("MNT_AVOIR"), 150.0},
                {QStringLiteral("MNT_REMBOURSE"), c.rembourse}});
        ParamGeneraux->SetOpeConfSupp(c.confirmation);
        // An answer is queued only when a question is due, so that none is left waiting in the
        // cases that ask nothing.
        if (!c.questions.isEmpty())
            messages.answer(c.reponse);
        ouvrir();
        sur(QStringLiteral("AA-2"));
        // Keeps only the messages of the click. The answer queued above has to outlast this call.
        messages.clear();
        ClickButton(liste.get(), QStringLiteral("BtnSupprimer"));
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), c.questions);
        EXPECT_EQ(messages.textsOf(Kind::Erreur), c.erreurs);
        const QStringList restent
            = c.supprime ? QStringList{QStringLiteral("AA-1 1")} : QStringList{QStringLiteral("AA-1 1"), QStringLiteral("AA-2 1")};
        EXPECT_EQ(stockes(), restent);
        EXPECT_EQ(listees().size(), restent.size());
        // The client's credit goes with the credit note, and a refused or declined deletion leaves
        // it in place.
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM CLI_AVOIR")).toInt(), c.supprime ? 0 : 1);
        // The flag marks that data changed; it must stay down when the user says no or the
        // deletion is refused.
        EXPECT_EQ(DonneesModifiees, c.supprime);
        liste.reset();
    }
}

TEST_F(AvoirsAcompte, NothingChangesInAClosedFiscalYear)
{
    avoir("AA-1", "FFF", "AC-1");
    // Set before the list opens. The credit note is a draft, which could otherwise be deleted and
    // renumbered, so the closed year alone explains the refusals.
    ExerciceCourantCloture = true;
    // With the question switched off, nothing stands between the click and a deletion except the
    // check on the year.
    ParamGeneraux->SetOpeConfSupp(false);
    ouvrir();
    // No row is chosen first: the only credit note is already current when the list opens. Both
    // buttons still react to a click, and the refusal is a message.
    for (const char* bouton : {"BtnSupprimer", "BtnModifierNumFact"}) {
        SCOPED_TRACE(bouton);
        messages.clear();
        ClickButton(liste.get(), QString::fromLatin1(bouton));
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{Cloture});
    }
    EXPECT_EQ(stockes(), QStringList{QStringLiteral("AA-1 1")});
    // The searches still work.
    liste->EdRechNum->setText(QStringLiteral("2"));
    EXPECT_TRUE(listees().isEmpty());
}

TEST_F(AvoirsAcompte, TheSearchBoxesTakeTheLengthOfTheNumbers)
{
    // 8, 13 and 15 are taken as they are; 10 stands for a length outside those three and falls
    // back to 15.
    const struct {
        int longueur;
        int attendue;
    } cas[] = {{8, 8}, {13, 13}, {15, 15}, {10, 15}};
    avoir("AA-1", "FFF", "AC-1");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.longueur);
        // The lengths are set before each opening, since the boxes are measured on a freshly built
        // window.
        Prefixe->SetLgNumFactAA(c.longueur);
        Prefixe->SetLgNumFactD(c.longueur);
        ouvrir();
        EXPECT_EQ(liste->EdRechNum->maxLength(), c.attendue);
        EXPECT_EQ(liste->EdRechAcpt->maxLength(), c.attendue);
        // The client box doesn't depend on those settings: seven characters, the length of a code
        // such as CL00001.
        EXPECT_EQ(liste->EdRechClient->maxLength(), 7);
        // Each box above its column.
        EXPECT_EQ(liste->EdRechNum->width(), liste->DbgAcompte->columnWidth(0));
        EXPECT_EQ(liste->EdRechAcpt->width(), liste->DbgAcompte->columnWidth(1));
        EXPECT_EQ(liste->EdRechClient->width(), liste->DbgAcompte->columnWidth(2));
        liste.reset();
    }
}

// These tests call the posting directly, without a list window.
struct ComptabilisationAA : Factures {
    // A deposit of 150.00 posted, 120.00 of it subject to VAT at 20 % (VAT 20.00), and the
    // validated credit note AA-1 on it, not posted yet.
    void avoirSurAcompte()
    {
        document(QStringLiteral("AA-1"), QStringLiteral("AA"), {},
            {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
        // The amounts agree with one another: 100.00 before tax plus 20.00 VAT make the 120.00
        // subject to VAT, and the 30.00 not subject bring the total to 150.00. The expected
        // accounting lines are built on these figures.
        inserer(QStringLiteral("FACTACT"),
            {{QStringLiteral("DF_NUM"), QStringLiteral("AC-1")}, {QStringLiteral("ID_EXERCICE"), 1},
                {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_DATE_ACT"), Jour}, {QStringLiteral("DF_MONTANT"), 150.0},
                {QStringLiteral("DF_MONTANT_SOUMIS_TVA"), 120.0}, {QStringLiteral("DF_MONTANT_NON_SOUMIS_TVA"), 30.0},
                {QStringLiteral("DF_MONTANT_TVA"), 20.0}, {QStringLiteral("DF_MONTANT_HT"), 100.0},
                {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")}, {QStringLiteral("TYPE_ART"), QStringLiteral("Services")},
                {QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")},
                {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("T")}, {QStringLiteral("DF_AC_AV_ASS"), QStringLiteral("AA-1")}});
        // An error of an earlier posting.
        inserer(QStringLiteral("TRANSFERT_VENTES_ERREUR"),
            {{QStringLiteral("ID_EXERCICE"), 1}, {QStringLiteral("DF_NUM"), QStringLiteral("FA-9")},
                {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("RECETTE_ID"), 0}, {QStringLiteral("RECETTE_ORDER_ID"), 0},
                {QStringLiteral("MESSAGE_ERREUR"), QStringLiteral("ancienne")}});
    }
};

TEST_F(ComptabilisationAA, AValidatedCreditNoteOnADepositIsPostedAsItsDepositTheOtherWayRound)
{
    // Each line gives the account, the debit, the credit and the taxable base, in cents, with a
    // dash for no base. The client is credited 150.00 against debits of 130.00 (100.00 before tax
    // plus 30.00 not subject) and 20.00 of VAT, so the entry balances. The base of 100.00 is
    // negative because the deposit is being undone.
    const QStringList miroir
        = {QStringLiteral("4110000000 0 15000 -"), QStringLiteral("4191000000 13000 0 -"), QStringLiteral("4457110000 2000 0 -10000")};
    const QString annulee = QStringLiteral("La facture a été annulée avant validation, transfert en comptabilité impossible");
    // Only a validated, uncancelled credit note of a company liable to VAT is posted. Of the three
    // cases left out, only the one cancelled before validation tells the user why.
    const struct {
        const char* cas;
        bool assujetti;
        const char* valide;
        const char* annulee;
        QStringList lignes;
        QStringList infos;
    } cas[] = {
        {"validated", true, "T", "F", miroir, {}},
        {"cancelled before validation", true, "F", "T", {}, {annulee}},
        {"validated and cancelled", true, "T", "T", {}, {}},
        {"not liable to VAT", false, "T", "F", {}, {}},
    };
    TMdFactures_AA aa;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // The accounting lines and their links are cleared along with the documents, or lines
        // posted by the first case would show up in the next ones.
        for (const char* table : {"FACTDEV", "FACTACT", "TRANSFERT_COMPTA", "LIEN_FACT_ECR_COMPTA", "TRANSFERT_VENTES_ERREUR"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        avoirSurAcompte();
        // A null date stands for a company that isn't liable to VAT.
        assujetti(c.assujetti ? QDate(2020, 1, 1) : QDate());
        messages.clear();
        // The state is passed as arguments: the stored row has DF_VALIDE at T in every case, so
        // the last two arguments are what sets the cases apart.
        aa.Transfert_Compta_Validation_AA(QStringLiteral("CL00001"), QStringLiteral("AA"), QStringLiteral("AA-1"), 0, 0, false,
            QString::fromLatin1(c.valide), QString::fromLatin1(c.annulee));
        EXPECT_EQ(parCompte(QStringLiteral("AA-1")), c.lignes);
        EXPECT_EQ(messages.textsOf(Kind::Info), c.infos);
        // One expectation drives the rest: where lines are due, the credit note must be marked as
        // transferred and the old error removed. Otherwise the mark stays at F and the old error
        // remains.
        const bool poste = !c.lignes.isEmpty();
        EXPECT_EQ(valeur(QStringLiteral("SELECT TRANSFERT_COMPTA FROM FACTDEV WHERE DF_NUM = 'AA-1'")).toString(),
            poste ? QStringLiteral("T") : QStringLiteral("F"));
        // The errors of earlier postings go with a posting.
        EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM TRANSFERT_VENTES_ERREUR")).toInt(), poste ? 0 : 1);
    }
}

TEST_F(ComptabilisationAA, ACreditNoteTheDatabaseCannotPostIsAnErrorNamingItAndNoLine)
{
    avoirSurAcompte();
    assujetti(QDate(2020, 1, 1));
    // Takes away one of the three accounts the entry needs, so that the posting fails on a line of
    // its own making.
    sql(QStringLiteral("DELETE FROM PLAN_COMPTABLE WHERE NUMERO = '4191000000'"));
    TMdFactures_AA aa;
    // The exception is caught by hand because its text is checked too: first the number of the
    // document, then the cause, which names the absent account.
    try {
        aa.Transfert_Compta_Validation_AA(
            QStringLiteral("CL00001"), QStringLiteral("AA"), QStringLiteral("AA-1"), 0, 0, false, QStringLiteral("T"), QStringLiteral("F"));
        ADD_FAILURE() << "posted";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Le document N° AA-1 ne peut être transféré en comptabilité : ")))
            << e.what();
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("4191000000"))) << e.what();
    }
    // The entry is all or nothing: the lines on the two accounts that still exist must not remain
    // either.
    EXPECT_TRUE(parCompte(QStringLiteral("AA-1")).isEmpty());
}

} // namespace

TEST_F(AvoirsAcompte, ADraftRefundedFromTheListIsNumberedAndPostedWhenValidated)
{
    const TRegistreRempli registre;
    assujetti(QDate(2020, 1, 1));
    prefixes();
    // In this pattern AAAA gives way to the year while the leading AA stays, and a five-digit
    // counter follows: the first number is AA-2026-00001.
    sql(QStringLiteral("UPDATE PREFIXE SET PREF_FACT_AA = 'AA-AAAA-'"));
    // A draft under a temporary number, neither validated nor posted. The deposit below points to
    // that same number, so it has to be relinked once the final one is given.
    document(QStringLiteral("NUM_TEMPORAIRE"), QStringLiteral("AA"), {},
        {{QStringLiteral("DF_VALIDE"), QStringLiteral("F")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("F")},
            {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
            {QStringLiteral("DF_DATE"), Jour}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("F")}});
    inserer(QStringLiteral("FACTACT"),
        {{QStringLiteral("DF_NUM"), QStringLiteral("AC-1")}, {QStringLiteral("ID_EXERCICE"), 1},
            {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")}, {QStringLiteral("DF_DATE_ACT"), Jour}, {QStringLiteral("DF_MONTANT"), 150.0},
            {QStringLiteral("DF_MONTANT_SOUMIS_TVA"), 120.0}, {QStringLiteral("DF_MONTANT_NON_SOUMIS_TVA"), 30.0},
            {QStringLiteral("DF_MONTANT_TVA"), 20.0}, {QStringLiteral("DF_MONTANT_HT"), 100.0}, {QStringLiteral("DF_TYPE_TVA"), QStringLiteral("03")},
            {QStringLiteral("TYPE_ART"), QStringLiteral("Services")}, {QStringLiteral("DF_VALIDE"), QStringLiteral("T")},
            {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("T")},
            {QStringLiteral("DF_AC_AV_ASS"), QStringLiteral("NUM_TEMPORAIRE")}});
    ouvrir();
    sur(QStringLiteral("NUM_TEMPORAIRE"));
    // The answer and the validation date are prepared before the click, because the whole sequence
    // runs inside it: the draft is validated, numbered and posted, and the payment window opens.
    messages.answer(true);
    dateValidation(Jour);
    // The refund itself is the payment window's: left unsaved here.
    OnNextModal(QStringLiteral("FrmNewEncaiss"), [](QWidget* w) { static_cast<QDialog*>(w)->done(QDialog::Rejected); });
    liste->BtnEncaisser->click();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList());
    // Validation stands even though the payment window was left without saving: the final number,
    // the validated mark and the posted mark are all stored.
    EXPECT_EQ(lignes(QStringLiteral("SELECT DF_NUM, DF_VALIDE, TRANSFERT_COMPTA FROM FACTDEV WHERE DF_TYPE = 'AA'")),
        QStringList{QStringLiteral("AA-2026-00001 T T")});
    // The deposit must carry the final number, or its link would point to a credit note that no
    // longer exists under that name.
    EXPECT_EQ(valeur(QStringLiteral("SELECT DF_AC_AV_ASS FROM FACTACT WHERE DF_NUM = 'AC-1'")).toString(), QStringLiteral("AA-2026-00001"));
    EXPECT_FALSE(parCompte(QStringLiteral("AA-2026-00001")).isEmpty());
}

TEST_F(AvoirsAcompte, ARefundLeftUnsavedInThePaymentWindowLeavesTheMainWindowsFiguresAsTheyAre)
{
    const TRegistreRempli registre;
    assujetti(QDate(2020, 1, 1));
    prefixes();
    // Already validated and posted, so the refund has nothing to validate first and no answer or
    // date is prepared.
    document(QStringLiteral("AA-2026-00001"), QStringLiteral("AA"), {},
        {{QStringLiteral("DF_VALIDE"), QStringLiteral("T")}, {QStringLiteral("DF_REGLEE"), QStringLiteral("F")},
            {QStringLiteral("DF_ANNULEE"), QStringLiteral("F")}, {QStringLiteral("CLI_CODE"), QStringLiteral("CL00001")},
            {QStringLiteral("DF_DATE"), Jour}, {QStringLiteral("TRANSFERT_COMPTA"), QStringLiteral("T")}});
    ouvrir();
    sur(QStringLiteral("AA-2026-00001"));
    OnNextModal(QStringLiteral("FrmNewEncaiss"), [](QWidget* w) { static_cast<QDialog*>(w)->done(QDialog::Rejected); });
    liste->BtnEncaisser->click();
    // Makes sure the payment window really opened and was dismissed. Without this, a click that
    // did nothing would also leave the flag down and pass.
    ExpectModalStepsDone();
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList());
    // Nothing was written: closing the list has nothing to refresh.
    EXPECT_FALSE(DonneesModifiees);
}
