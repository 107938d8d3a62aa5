// The compose window on the mails of the messaging module: what it sends, what it keeps as a
// draft, what a cancel leaves, its two checks before sending, and the headers of a reply.

#include "FEditionMail.h"
#include "FEnvoiMail_2.h"
#include "MailTemporaire.h"
#include "MessageMail.h"
#include "MessagerieFixture.h"
#include "ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextTable>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using Kind = ScriptedMessages::Kind;

namespace {

// Writes FA0001.pdf in the folder and returns its path. The bytes come back through Octets, so
// that a test can compare the attachment sent with what was written.
QString Facture(const QString& Dossier, QByteArray& Octets)
{
    Octets = QByteArray("%PDF-1.4\n");
    // Runs through the 256 byte values twice, zero, CR and LF among them, so a text conversion or
    // a line ending change on the way would alter the content and show up in the comparison.
    for (int i = 0; i < 512; ++i)
        Octets += static_cast<char>(i % 256);
    QFile fichier(Dossier + QStringLiteral("/FA0001.pdf"));
    fichier.open(QIODevice::WriteOnly);
    fichier.write(Octets);
    return fichier.fileName();
}

// Builds the mail that the tests open in the window and returns it as lines. The sender and the
// body "Bonjour" are fixed, and other tests count on them: the replies look for the quoted
// ">Bonjour" and for the client's address, the picture test for the plain text part.
QStringList Recu(const QString& A, const QString& Cc, const QString& Cci, const QString& Sujet)
{
    TMessageMail mail;
    mail.DefinirExpediteur(QStringLiteral("Client <client@exemple.fr>"));
    mail.DefinirA(A);
    mail.DefinirCc(Cc);
    mail.DefinirCci(Cci);
    mail.DefinirSujet(Sujet);
    mail.Construire(QStringLiteral("Bonjour"), QString(), {}, {});
    return mail.Lignes();
}

} // namespace

// Follows an invoice from the call that opens the window to the bytes that reach a local SMTP
// server, then reads the structure and the attachment back from those bytes.
TEST_F(MessagerieFixture, AnInvoiceGoesOutWithItsPdfByteForByte)
{
    ServeurSmtp serveur(true);
    // The account is pointed at the port the test server listens on, so the server has to exist
    // first.
    compte(serveur.port());
    TCompositionFenetres composition;
    md->Composition = &composition;
    QByteArray pdf;
    const QString fichier = Facture(home.path(), pdf);
    // The steps are registered before the call that opens the window, because that call returns
    // when the modal window closes. The same order holds wherever a test drives a dialog.
    OnNextModal(QStringLiteral("FrmEnvoiMail"), [](QWidget* w) {
        EXPECT_EQ(Control<QLineEdit>(w, QStringLiteral("SubjectEdit"))->text(), QStringLiteral("Facture FA0001"));
        QTest::keyClicks(Control<QTextEdit>(w, QStringLiteral("rve")), QStringLiteral("Veuillez trouver la facture."));
        ClickButton(w, QStringLiteral("BtnEnregistrer"));
    });
    md->NouveauMessageDocument(QStringLiteral("client@exemple.fr"), QStringLiteral("Facture FA0001"), fichier);
    // An ASSERT, because the next line reads item 0 of the list. The check on the server's
    // messages stops the test for the same reason before first() is called.
    ASSERT_EQ(md->Messages.Count(), 1);
    EXPECT_EQ(md->Messages.Items(0)->Status(), msSent);
    ASSERT_EQ(serveur.Messages().size(), 1);
    const QByteArray envoye = serveur.Messages().first();
    const QString structure = StructureMail(envoye);
    // The document makes multipart/mixed the root, with the text and HTML versions grouped in
    // front of the PDF. Comparing the start alone leaves the lines after the PDF free.
    EXPECT_TRUE(
        structure.startsWith(QStringLiteral("multipart/mixed\nmultipart/alternative\ntext/plain\ntext/html\napplication/pdf name=FA0001.pdf")))
        << structure.toStdString();
    EXPECT_TRUE(structure.contains(QStringLiteral("text/plain utf-8: Veuillez trouver la facture."))) << structure.toStdString();
    EXPECT_EQ(PieceJointeMail(envoye, QStringLiteral("FA0001.pdf")), pdf);
    // The window's files are gone with it.
    EXPECT_FALSE(QFile::exists(CheminMailTemp() + QStringLiteral("FA0001.pdf")));
}

// Cancels the window without typing anything. The message list still gains an entry, as a draft
// that has its subject but no trace of the attached file.
TEST_F(MessagerieFixture, ACancelledDocumentMailIsADraftOfItsHeaderAlone)
{
    compte(PortFerme());
    TCompositionFenetres composition;
    md->Composition = &composition;
    QByteArray pdf;
    const QString fichier = Facture(home.path(), pdf);
    OnNextModal(QStringLiteral("FrmEnvoiMail"), [](QWidget* w) { ClickButton(w, QStringLiteral("BtnFermer")); });
    md->NouveauMessageDocument(QStringLiteral("client@exemple.fr"), QStringLiteral("Facture FA0001"), fichier);
    ASSERT_EQ(md->Messages.Count(), 1);
    TclMailMessageItem* brouillon = md->Messages.Items(0);
    EXPECT_EQ(brouillon->Status(), msDraft);
    EXPECT_EQ(brouillon->Subject(), QStringLiteral("Facture FA0001"));
    // The lines are searched as one text, so the file name would be found in a part header as well
    // as in the body.
    EXPECT_FALSE(brouillon->MailMessage().join(QLatin1Char('\n')).contains(QStringLiteral("FA0001.pdf")));
    // Closing an untouched window raises neither a question nor an error. The question about
    // keeping changes depends on an edit, as ClosingAChangedMailOffersToKeepIt shows.
    EXPECT_TRUE(messages.calls().empty());
}

// Goes through the checks inside one opening of the window: no address, then no subject refused,
// then no subject accepted. The window must stay open after each refusal, or the following steps
// would have nothing to act on.
TEST_F(MessagerieFixture, SendingAsksForAnAddressAndOffersToGoWithoutSubject)
{
    QStringList lignes = Recu(QString(), QString(), QString(), QString());
    const QStringList avant = lignes;
    OnNextModal(QStringLiteral("FrmEnvoiMail"), [this](QWidget* w) {
        auto* fenetre = static_cast<TFrmEnvoiMail*>(w);
        // Blanks count as no address, so the field is judged on its trimmed content and not on its
        // length.
        fenetre->ToEdit->setText(QStringLiteral("   "));
        fenetre->EnvoyerClick();
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Aucune adresse mail sélectionnée, veuillez vérifier votre saisie")});
        // The menu action goes through the same check as EnvoyerClick. The recorder keeps earlier
        // messages, so the count rises to two.
        fenetre->mitSend->trigger();
        EXPECT_EQ(messages.textsOf(Kind::Erreur).size(), 2);
        EXPECT_TRUE(fenetre->isVisible());
        // A hidden copy address alone is enough to pass the address check, which lets the next
        // attempt reach the question about the subject.
        fenetre->CciEdit->setText(QStringLiteral("cache@exemple.fr"));
        // The answer is queued before the click, since the question is asked and answered within
        // EnvoyerClick. "No" returns to the window; the "yes" queued further down lets it close.
        messages.answer(false);
        fenetre->EnvoyerClick();
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Votre message ne comporte pas d'objet")});
        EXPECT_TRUE(fenetre->isVisible());
        messages.answer(true);
        fenetre->EnvoyerClick();
    });
    // The result tells how the window ended. In these tests 2 follows a send, 1 a save as draft,
    // and 0 an edit that was dropped or never made.
    EXPECT_EQ(EditerNouveauMessage(lignes, 1), 2);
    // The edited mail comes back through the same list of lines, so it is parsed again to see what
    // was kept: the hidden address is still there, and no other recipient was made up for it.
    TMessageMail envoye;
    envoye.LireLignes(lignes);
    EXPECT_EQ(envoye.AdressesCci(), QStringList{QStringLiteral("cache@exemple.fr")});
    EXPECT_TRUE(envoye.AdressesA().isEmpty());
}

TEST_F(MessagerieFixture, ClosingAChangedMailOffersToKeepIt)
{
    struct Cas {
        bool tape;
        bool oui;
        int resultat;
        int questions;
    };
    // Typed and accepted gives 1 with one question; typed and declined gives 0 with one question;
    // nothing typed gives 0 with no question, even though a "yes" was prepared.
    const Cas cas[] = {{true, true, 1, 1}, {true, false, 0, 1}, {false, true, 0, 0}};
    for (const Cas& c : cas) {
        // The recorder is emptied on each round, otherwise the questions of the earlier cases
        // would be counted again.
        messages.clear();
        QStringList lignes = Recu(QStringLiteral("a@exemple.fr"), QString(), QString(), QStringLiteral("Sujet"));
        const QStringList avant = lignes;
        messages.answer(c.oui);
        OnNextModal(QStringLiteral("FrmEnvoiMail"), [&c](QWidget* w) {
            if (c.tape)
                QTest::keyClicks(Control<QTextEdit>(w, QStringLiteral("rve")), QStringLiteral("x"));
            // Closes the window itself rather than clicking one of its buttons, so the question
            // has to come from the closing.
            w->close();
        });
        EXPECT_EQ(EditerNouveauMessage(lignes, 1), c.resultat);
        EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), c.questions);
        if (c.questions == 1) {
            // The offer to save is the second text of the question. value() gives an empty string
            // when there is none, so a missing text fails the comparison instead of reading past
            // the list.
            EXPECT_EQ(messages.callsOf(Kind::InfoAsk).front().texts.value(1), QStringLiteral("Souhaitez-vous le sauvegarder ?"));
        }
        // A dropped edit leaves the lines as they were, byte for byte.
        if (c.resultat == 0) {
            EXPECT_EQ(lignes, avant);
        }
        messages.setDefaultQuestion(false);
    }
}

// The mail has neither recipient nor subject, yet saving raises no message: the two checks belong
// to sending and must not stand in the way of a draft.
TEST_F(MessagerieFixture, SaveAndCloseKeepsADraftAndNeverSends)
{
    QStringList lignes = Recu(QString(), QString(), QString(), QString());
    OnNextModal(QStringLiteral("FrmEnvoiMail"), [](QWidget* w) { static_cast<TFrmEnvoiMail*>(w)->MitSave->trigger(); });
    EXPECT_EQ(EditerNouveauMessage(lignes, 1), 1);
    EXPECT_TRUE(messages.calls().empty());
}

// Opens the same received mail as a reply, a reply to all and a forward, saves it at once, and
// reads the headers back from the resulting lines.
TEST_F(MessagerieFixture, RepliesAndForwardsSetTheirHeaders)
{
    struct Cas {
        TModeReponse mode;
        QString sujet;
        QString sujetAttendu;
        QStringList a;
        QStringList cc;
    };
    const QString moi = QStringLiteral("Société Test <moi@exemple.fr>");
    // "RE: x" is left alone, so the prefix is recognised whatever its case, but "Re:x" has no
    // blank after the colon and becomes "Re: Re:x". A forward gets its prefix even over an
    // existing one. A reply to all lists the received addresses, the user's own included, then the
    // sender, and keeps the copies. A forward starts with no recipient.
    const Cas cas[] = {
        {TModeReponse::Reponse, QStringLiteral("RE: x"), QStringLiteral("RE: x"), {QStringLiteral("Client <client@exemple.fr>")}, {}},
        {TModeReponse::Reponse, QStringLiteral("Re:x"), QStringLiteral("Re: Re:x"), {QStringLiteral("Client <client@exemple.fr>")}, {}},
        {TModeReponse::ReponseATous, QStringLiteral("x"), QStringLiteral("Re: x"),
            {QStringLiteral("moi@exemple.fr"), QStringLiteral("autre@exemple.fr"), QStringLiteral("Client <client@exemple.fr>")},
            {QStringLiteral("copie@exemple.fr")}},
        {TModeReponse::Transfert, QStringLiteral("Fw: x"), QStringLiteral("Fw: Fw: x"), {}, {}},
    };
    for (const Cas& c : cas) {
        QStringList lignes = Recu(
            QStringLiteral("moi@exemple.fr, autre@exemple.fr"), QStringLiteral("copie@exemple.fr"), QStringLiteral("cache@exemple.fr"), c.sujet);
        OnNextModal(QStringLiteral("FrmEnvoiMail"), [&c](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), c.sujetAttendu);
            // The quoted body starts with the quote mark.
            EXPECT_TRUE(Control<QTextEdit>(w, QStringLiteral("rve"))->toPlainText().startsWith(QStringLiteral(">Bonjour")));
            // Saving ends the window with 1 and skips the address check, so the forward, which has
            // no recipient, can go through the same steps as the replies.
            static_cast<TFrmEnvoiMail*>(w)->MitSave->trigger();
        });
        // The list is replaced by the new mail, and the checks below parse it. A result other than
        // 1 would make them read a mail that was not produced.
        ASSERT_EQ(EditerMessageReponse(lignes, c.mode, moi, 1, 80), 1);
        TMessageMail reponse;
        reponse.LireLignes(lignes);
        EXPECT_EQ(reponse.Sujet(), c.sujetAttendu);
        EXPECT_EQ(reponse.A(), c.a);
        EXPECT_EQ(reponse.Cc(), c.cc);
        // The received mail does carry a hidden copy address, so this shows that none of the modes
        // passes it on.
        EXPECT_TRUE(reponse.Cci().isEmpty());
        // The sender is given as a name with its address, and the bare address is what is compared
        // here.
        EXPECT_EQ(reponse.AdresseExpediteur(), QStringLiteral("moi@exemple.fr"));
    }
}

// Inserts a picture through the toolbar button, sends, and checks that the mail carries it as a
// related part and not as an ordinary attachment.
TEST_F(MessagerieFixture, APictureInsertedInTheBodyGoesOutInline)
{
    QImage image(6, 6, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString chemin = home.path() + QStringLiteral("/photo.png");
    image.save(chemin);
    QStringList lignes = Recu(QStringLiteral("a@exemple.fr"), QString(), QString(), QStringLiteral("Photo"));
    OnNextModal(QStringLiteral("FrmEnvoiMail"), [&chemin](QWidget* w) {
        auto* fenetre = static_cast<TFrmEnvoiMail*>(w);
        // The button is off until the body holds the focus. The window is activated first and the
        // pending events are run, because the button's state follows the focus change and not the
        // call to setFocus.
        EXPECT_FALSE(fenetre->BtnInsertGraphic->isEnabled());
        fenetre->activateWindow();
        fenetre->rve->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(fenetre->BtnInsertGraphic->isEnabled());
        // Replaces the choice of a file by a function that returns the path, so the click opens no
        // file dialog. It has to be set before the click.
        fenetre->ChoisirImage = [&chemin] { return chemin; };
        fenetre->BtnInsertGraphic->click();
        fenetre->EnvoyerClick();
    });
    ASSERT_EQ(EditerNouveauMessage(lignes, 1), 2);
    // Mail lines end with CRLF. The list holds them without their endings, so they are put back,
    // the last one included, before the structure is read.
    const QString structure = StructureMail(lignes.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    // With an inline picture the root is multipart/related, where the invoice test has
    // multipart/mixed. The part is named image1.png and not photo.png, and it has a content id by
    // which the HTML can refer to it.
    EXPECT_TRUE(
        structure.startsWith(QStringLiteral("multipart/related\nmultipart/alternative\ntext/plain\ntext/html\nimage/png name=image1.png cid")))
        << structure.toStdString();
    // The line must end right after "Bonjour". Qt represents a picture in a document's text by a
    // placeholder character, and that character must not reach the plain text part.
    EXPECT_TRUE(structure.contains(QStringLiteral("text/plain utf-8: Bonjour\n"))) << structure.toStdString();
}

namespace {

// The links of the body: each one's text and target, in their order.
QStringList LiensCorps(const QTextEdit* Corps)
{
    QStringList liens;
    // A fragment is a run of characters with one format. A link whose format changed halfway would
    // be listed as two entries, so these lists also show that a link is in one piece.
    for (QTextBlock bloc = Corps->document()->begin(); bloc.isValid(); bloc = bloc.next())
        for (auto it = bloc.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                liens << it.fragment().text() + QStringLiteral(" -> ") + it.fragment().charFormat().anchorHref();
    return liens;
}

// The window of a new mail, its body holding the focus as when the user clicks in it.
void DansLeCorps(const std::function<void(TFrmEnvoiMail*)>& Action)
{
    QStringList lignes = Recu(QStringLiteral("a@exemple.fr"), QString(), QString(), QStringLiteral("Liens"));
    // The capture by reference holds because the steps run inside EditerNouveauMessage, while the
    // caller's function object is still alive.
    OnNextModal(QStringLiteral("FrmEnvoiMail"), [&Action](QWidget* w) {
        auto* fenetre = static_cast<TFrmEnvoiMail*>(w);
        fenetre->activateWindow();
        fenetre->rve->setFocus();
        QApplication::processEvents();
        // Removes the "Bonjour" of the received mail, so that positions, paragraphs and links are
        // counted from an empty body.
        fenetre->rve->clear();
        Action(fenetre);
        // Ends the window whatever the action did. The result of the edit is ignored, as these
        // tests look at the body while it is open.
        static_cast<QDialog*>(w)->reject();
    });
    EditerNouveauMessage(lignes, 1);
}

} // namespace

TEST_F(MessagerieFixture, AWebOrMailAddressTypedInTheBodyBecomesALinkAtTheKeyThatEndsIt)
{
    const struct {
        const char* tape;
        Qt::Key fin; // pressed after the text; Qt::Key_unknown for none
        QStringList liens;
        const char* suite; // typed after the key: never part of the link
    } cas[] = {
        {"voir https://exemple.fr/tarifs?a=1", Qt::Key_Space, {QStringLiteral("https://exemple.fr/tarifs?a=1 -> https://exemple.fr/tarifs?a=1")},
            "merci"},
        {"site www.exemple.fr", Qt::Key_Comma, {QStringLiteral("www.exemple.fr -> http://www.exemple.fr")}, " merci"},
        {"ecrire a contact@exemple.fr", Qt::Key_Semicolon, {QStringLiteral("contact@exemple.fr -> mailto:contact@exemple.fr")}, ""},
        {"la fin ftp://exemple.fr/doc.", Qt::Key_Return, {QStringLiteral("ftp://exemple.fr/doc -> ftp://exemple.fr/doc")}, "suite"},
        {"onglet https://exemple.fr", Qt::Key_Tab, {QStringLiteral("https://exemple.fr -> https://exemple.fr")}, ""},
        // Not ended yet, or no address at all.
        {"encore https://exemple.fr", Qt::Key_unknown, {}, ""},
        {"bonjour a tous, www.exemple", Qt::Key_Space, {}, ""},
        {"le fichier notes.txt", Qt::Key_Space, {}, ""},
        {"pas@adresse", Qt::Key_Space, {}, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        DansLeCorps([&c](TFrmEnvoiMail* f) {
            // The text is sent as key presses and not set on the document, since the conversion is
            // tied to the key that ends the address.
            QTest::keyClicks(f->rve, QString::fromLatin1(c.tape));
            if (c.fin != Qt::Key_unknown)
                QTest::keyClick(f->rve, c.fin);
            QTest::keyClicks(f->rve, QString::fromLatin1(c.suite));
            // The comparison covers the text as well as the target, so letters of the following
            // word that slipped into the link would make it fail.
            EXPECT_EQ(LiensCorps(f->rve), c.liens);
        });
    }
}

TEST_F(MessagerieFixture, TheIndentButtonsMoveTheSelectedParagraphsByStepsUpTo200AndBack)
{
    DansLeCorps([](TFrmEnvoiMail* f) {
        ASSERT_TRUE(f->IndentButton->isEnabled());
        QTest::keyClicks(f->rve, QStringLiteral("un"));
        QTest::keyClick(f->rve, Qt::Key_Return);
        QTest::keyClicks(f->rve, QStringLiteral("deux"));
        QTest::keyClick(f->rve, Qt::Key_Return);
        QTest::keyClicks(f->rve, QStringLiteral("trois"));
        // One left margin for each paragraph, in document order, so a comparison also shows which
        // paragraphs did not move.
        const auto marges = [f] {
            QList<int> m;
            for (QTextBlock b = f->rve->document()->begin(); b.isValid(); b = b.next())
                m << int(b.blockFormat().leftMargin());
            return m;
        };
        // The last two paragraphs selected.
        QTextCursor curseur = f->rve->textCursor();
        // The selection starts one character inside "deux", not at its beginning. A paragraph that
        // is partly selected must move as a whole.
        curseur.setPosition(f->rve->document()->findBlockByNumber(1).position() + 1);
        curseur.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        f->rve->setTextCursor(curseur);
        f->IndentButton->click();
        EXPECT_EQ(marges(), (QList<int>{0, 24, 24}));
        // Ten more steps of 24 would bring the margin from 24 to 264; it stops at 200.
        for (int i = 0; i < 10; ++i)
            f->IndentButton->click();
        EXPECT_EQ(marges(), (QList<int>{0, 200, 200}));
        // Going back subtracts a full step from the limit: 200 - 24 = 176, which is not a multiple
        // of 24.
        f->OutdentButton->click();
        EXPECT_EQ(marges(), (QList<int>{0, 176, 176}));
        // From 176, ten steps would go far below zero. The margin stops at 0 and never turns
        // negative.
        for (int i = 0; i < 10; ++i)
            f->OutdentButton->click();
        EXPECT_EQ(marges(), (QList<int>{0, 0, 0}));
        // The cursor alone moves its own paragraph.
        curseur.setPosition(1);
        f->rve->setTextCursor(curseur);
        f->IndentButton->click();
        EXPECT_EQ(marges(), (QList<int>{24, 0, 0}));
    });
}

TEST_F(MessagerieFixture, TheTableMenuInsertsATableAndChangesTheRowsAndColumnsOfTheOneTheCursorIsIn)
{
    DansLeCorps([](TFrmEnvoiMail* f) {
        QTextTable* tableau = nullptr;
        // Reads the table through a reference to the pointer, which is still null here. It may be
        // called once the pointer has been set from the cursor, after the insertion.
        const auto taille = [&tableau] { return QStringLiteral("%1x%2").arg(tableau->rows()).arg(tableau->columns()); };
        const auto disponibles = [f] {
            // The menu is not opened in this test, so its signal is emitted by hand to have the
            // actions enabled or disabled for the current cursor before they are read.
            Q_EMIT f->MenuTableau->aboutToShow();
            QStringList noms;
            for (QAction* a : f->MenuTableau->actions())
                if (a->isEnabled())
                    noms << a->objectName();
            return noms;
        };
        QTest::keyClicks(f->rve, QStringLiteral("Tarifs"));
        // Outside a table only a new one is offered.
        EXPECT_EQ(disponibles(), QStringList{QStringLiteral("mitTableau")});
        // The size dialog proposes 2 by 2.
        OnNextModal(QStringLiteral("FrmTailleTableau"), [](QWidget* d) {
            EXPECT_EQ(Control<QSpinBox>(d, QStringLiteral("SpinLignes"))->value(), 2);
            EXPECT_EQ(Control<QSpinBox>(d, QStringLiteral("SpinColonnes"))->value(), 2);
            ClickButton(d, QStringLiteral("BtnOK"));
        });
        f->mitTableau->trigger();
        // Insertion leaves the cursor inside the new table, which is how the test gets hold of it.
        tableau = f->rve->textCursor().currentTable();
        ASSERT_NE(tableau, nullptr);
        EXPECT_EQ(taille(), QStringLiteral("2x2"));
        EXPECT_EQ(disponibles().size(), 8);
        QTest::keyClicks(f->rve, QStringLiteral("Pose"));
        // Each step starts from the size the previous one left: 2x2, 3x2, 3x3, 3x2 and back to
        // 2x2. The order matters, and the merge further down needs the two columns that remain.
        const struct {
            QAction* action;
            const char* apres;
        } etapes[] = {
            {f->mitLigneTableau, "3x2"},
            {f->mitColonneTableau, "3x3"},
            {f->mitSupprColonneTableau, "3x2"},
            {f->mitSupprLigneTableau, "2x2"},
        };
        for (const auto& e : etapes) {
            SCOPED_TRACE(e.action->objectName().toStdString());
            // Each change from the first cell.
            f->rve->setTextCursor(tableau->cellAt(0, 0).firstCursorPosition());
            e.action->trigger();
            EXPECT_EQ(taille(), QString::fromLatin1(e.apres));
        }
        // The two cells of the first row merged, then split again.
        QTextCursor selection = tableau->cellAt(0, 0).firstCursorPosition();
        // The anchor stays in the first cell while the position moves into the second, so the
        // selection covers both cells. A cursor within a single cell would give the merge nothing
        // to join.
        selection.setPosition(tableau->cellAt(0, 1).firstCursorPosition().position(), QTextCursor::KeepAnchor);
        f->rve->setTextCursor(selection);
        f->mitFusionTableau->trigger();
        EXPECT_EQ(tableau->cellAt(0, 0).columnSpan(), 2);
        // Splitting works from a plain cursor in the merged cell, so the selection is dropped
        // first.
        f->rve->setTextCursor(tableau->cellAt(0, 0).firstCursorPosition());
        f->mitScinderTableau->trigger();
        EXPECT_EQ(tableau->cellAt(0, 0).columnSpan(), 1);
        EXPECT_EQ(tableau->cellAt(0, 1).columnSpan(), 1);
        // The table goes out in the mail's HTML.
        EXPECT_TRUE(f->rve->toHtml().contains(QStringLiteral("<table"))) << f->rve->toHtml().toStdString();
    });
}

namespace {

// Types the numbers in the spin boxes of the dialog, then clicks the button.
void SaisirNombres(QWidget* Dialogue, const QList<std::pair<const char*, int>>& Valeurs, const char* Bouton)
{
    // The numbers go in before the click, because the button closes the dialog. A spin box or
    // button is found by its object name, so renaming one in the dialog means changing it in the
    // tests too.
    for (const auto& [nom, valeur] : Valeurs)
        TypeText(Control<QSpinBox>(Dialogue, QString::fromLatin1(nom)), QString::number(valeur));
    ClickButton(Dialogue, QString::fromLatin1(Bouton));
}

// Counts in the HTML and not at the cursor, so a table inserted anywhere in the body is noticed,
// and zero really means that there is none.
int TableauxCorps(const QTextEdit* Corps)
{
    return int(Corps->toHtml().count(QStringLiteral("<table")));
}

} // namespace

// The same numbers are entered twice, first cancelled and then accepted. Four rows by three
// columns differ from the proposed 2 by 2, and would reveal rows and columns taken the wrong way
// round.
TEST_F(MessagerieFixture, ANewTableTakesTheSizeAskedAndACancelledDialogInsertsNone)
{
    DansLeCorps([](TFrmEnvoiMail* f) {
        OnNextModal(QStringLiteral("FrmTailleTableau"), [](QWidget* d) { SaisirNombres(d, {{"SpinLignes", 4}, {"SpinColonnes", 3}}, "BtnAnnuler"); });
        f->mitTableau->trigger();
        EXPECT_EQ(TableauxCorps(f->rve), 0);
        OnNextModal(QStringLiteral("FrmTailleTableau"), [](QWidget* d) { SaisirNombres(d, {{"SpinLignes", 4}, {"SpinColonnes", 3}}, "BtnOK"); });
        f->mitTableau->trigger();
        const QTextTable* tableau = f->rve->textCursor().currentTable();
        ASSERT_NE(tableau, nullptr);
        EXPECT_EQ(tableau->rows(), 4);
        EXPECT_EQ(tableau->columns(), 3);
    });
}

TEST_F(MessagerieFixture, TheTablePropertiesChangeTheTableTheCursorIsInFromTheMenuOrAltEnter)
{
    DansLeCorps([](TFrmEnvoiMail* f) {
        QTextCursor curseur = f->rve->textCursor();
        // The table is inserted directly in the document, without the size dialog, and no width is
        // set on it. The dialog is expected to show 100 for such a table.
        curseur.insertTable(2, 2);
        f->rve->setTextCursor(curseur);
        QTextTable* tableau = f->rve->textCursor().currentTable();
        ASSERT_NE(tableau, nullptr);
        // The dialog shows what the table has; Annuler leaves it so.
        OnNextModal(QStringLiteral("FrmProprietesTableau"), [](QWidget* d) {
            EXPECT_EQ(Control<QSpinBox>(d, QStringLiteral("SpinLargeur"))->value(), 100);
            SaisirNombres(d, {{"SpinBordure", 4}}, "BtnAnnuler");
        });
        // The border is read before the dialog opens, so the check after the cancel does not
        // depend on the default that Qt gives to a table.
        const qreal bordure = tableau->format().border();
        f->mitProprietesTableau->trigger();
        EXPECT_EQ(tableau->format().border(), bordure);
        OnNextModal(QStringLiteral("FrmProprietesTableau"), [](QWidget* d) {
            SaisirNombres(d, {{"SpinBordure", 2}, {"SpinMarge", 5}, {"SpinEspacement", 1}, {"SpinLargeur", 50}}, "BtnOK");
        });
        f->mitProprietesTableau->trigger();
        EXPECT_EQ(tableau->format().border(), 2);
        EXPECT_EQ(tableau->format().cellPadding(), 5);
        EXPECT_EQ(tableau->format().cellSpacing(), 1);
        // The width is stored as a percentage and not in pixels, so the 50 typed in the dialog
        // means half of the available space.
        EXPECT_EQ(tableau->format().width(), QTextLength(QTextLength::PercentageLength, 50));
        // Alt+Enter in the table opens the same dialog, on the values just set.
        OnNextModal(QStringLiteral("FrmProprietesTableau"), [](QWidget* d) {
            EXPECT_EQ(Control<QSpinBox>(d, QStringLiteral("SpinMarge"))->value(), 5);
            SaisirNombres(d, {{"SpinLargeur", 80}}, "BtnOK");
        });
        // Back in the body, as the user clicks in it.
        f->activateWindow();
        f->rve->setFocus();
        QApplication::processEvents();
        QTest::keyClick(f->rve, Qt::Key_Return, Qt::AltModifier);
        EXPECT_EQ(tableau->format().width(), QTextLength(QTextLength::PercentageLength, 80));
        const QString html = f->rve->toHtml();
        // The border of 2 comes from the dialog before and the width of 80% from the last one, so
        // changing a single value must keep the others.
        EXPECT_TRUE(html.contains(QStringLiteral("border=\"2\""))) << html.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("width=\"80%\""))) << html.toStdString();
    });
}

TEST_F(MessagerieFixture, AltEnterOnAPictureSizesItAndElsewhereOpensNothing)
{
    DansLeCorps([](TFrmEnvoiMail* f) {
        // Outside a table and a picture: no dialog (the driver fails on a window no step waits for).
        QTest::keyClicks(f->rve, QStringLiteral("Photo "));
        QTest::keyClick(f->rve, Qt::Key_Return, Qt::AltModifier);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The picture is registered under a name, and the insertion below refers to it by that
        // name. Without the resource the document would have no 40 by 30 picture to measure.
        f->rve->document()->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("photo")), image);
        QTextCursor curseur = f->rve->textCursor();
        curseur.insertImage(QStringLiteral("photo"));
        // The cursor just before the picture, as a click on it leaves it.
        curseur.movePosition(QTextCursor::Left);
        f->rve->setTextCursor(curseur);
        OnNextModal(QStringLiteral("FrmProprietesImage"), [](QWidget* d) {
            // The inserted picture has no size of its own in its format, so the dialog has to
            // propose that of the image itself, 40 by 30.
            EXPECT_EQ(Control<QSpinBox>(d, QStringLiteral("SpinLargeurImage"))->value(), 40);
            EXPECT_EQ(Control<QSpinBox>(d, QStringLiteral("SpinHauteurImage"))->value(), 30);
            SaisirNombres(d, {{"SpinLargeurImage", 80}, {"SpinHauteurImage", 60}}, "BtnOK");
        });
        QTest::keyClick(f->rve, Qt::Key_Return, Qt::AltModifier);
        QTextCursor image2(f->rve->document());
        // A cursor's charFormat() describes the character before it. The cursor stands just before
        // the picture, so it takes one position more to read the picture's format.
        image2.setPosition(curseur.position() + 1);
        const QTextImageFormat format = image2.charFormat().toImageFormat();
        // The name ties the text to the registered image. Resizing must change the width and
        // height and leave it in place.
        EXPECT_EQ(format.name(), QStringLiteral("photo"));
        EXPECT_EQ(format.width(), 80);
        EXPECT_EQ(format.height(), 60);
    });
}

// A paste goes through two treatments: links that come with the HTML keep their text and have a
// missing scheme completed, and bare addresses in the pasted text become links. The first case has
// both in one paragraph, and its final full stop stays out of the second link.
TEST_F(MessagerieFixture, PastedLinksKeepTheirTargetAndBareAddressesBecomeLinks)
{
    const struct {
        const char* html; // null: plain text
        const char* texte;
        QStringList liens;
    } cas[] = {
        {"<p>le <a href=\"www.exemple.fr\">site</a> et https://exemple.fr/tarifs.</p>", "",
            {QStringLiteral("site -> http://www.exemple.fr"), QStringLiteral("https://exemple.fr/tarifs -> https://exemple.fr/tarifs")}},
        {"<p><a href=\"https://exemple.fr/a?b=1\">ici</a></p>", "", {QStringLiteral("ici -> https://exemple.fr/a?b=1")}},
        // A target that is no web or mail address stays as it came, and is never followed.
        {"<p><a href=\"javascript:alert(1)\">clic</a></p>", "", {QStringLiteral("clic -> javascript:alert(1)")}},
        {nullptr, "écrire à contact@exemple.fr ou www.exemple.fr, merci",
            {QStringLiteral("contact@exemple.fr -> mailto:contact@exemple.fr"), QStringLiteral("www.exemple.fr -> http://www.exemple.fr")}},
        {nullptr, "le fichier notes.txt", {}},
    };
    for (const auto& c : cas) {
        // A plain text case has a null html, so the trace falls back on its text.
        SCOPED_TRACE(c.html != nullptr ? c.html : c.texte);
        DansLeCorps([&c](TFrmEnvoiMail* f) {
            QTest::keyClicks(f->rve, QStringLiteral("Avant "));
            auto* donnees = new QMimeData;
            if (c.html != nullptr)
                donnees->setHtml(QString::fromUtf8(c.html));
            else
                donnees->setText(QString::fromUtf8(c.texte));
            // The clipboard takes ownership of the data, which is why it is allocated on each
            // round and not deleted here.
            QApplication::clipboard()->setMimeData(donnees);
            f->rve->paste();
            EXPECT_EQ(LiensCorps(f->rve), c.liens);
            // The text typed before the paste is never taken into a link.
            EXPECT_TRUE(f->rve->toPlainText().startsWith(QStringLiteral("Avant "))) << f->rve->toPlainText().toStdString();
        });
    }
}

TEST_F(MessagerieFixture, ABareAddressDroppedInTheBodyBecomesALink)
{
    DansLeCorps([](TFrmEnvoiMail* f) {
        QTest::keyClicks(f->rve, QStringLiteral("Avant "));
        // The drag events merely point to this object, so it can live on the stack as long as it
        // outlasts the three of them.
        QMimeData donnees;
        donnees.setText(QStringLiteral("voir https://exemple.fr/tarifs"));
        // The drop point is the cursor's place, just after "Avant ", so the dropped text is
        // expected at the end of the body and not in front of it.
        const QPoint point = f->rve->cursorRect().center();
        // Enter, move and drop are sent in the order of a real drag, and to the viewport, which is
        // the part of a text edit that receives mouse and drag events.
        QDragEnterEvent entree(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->rve->viewport(), &entree);
        QDragMoveEvent deplacement(point, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->rve->viewport(), &deplacement);
        QDropEvent lacher(QPointF(point), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f->rve->viewport(), &lacher);
        EXPECT_EQ(f->rve->toPlainText(), QStringLiteral("Avant voir https://exemple.fr/tarifs"));
        EXPECT_EQ(LiensCorps(f->rve), QStringList{QStringLiteral("https://exemple.fr/tarifs -> https://exemple.fr/tarifs")});
    });
}

TEST_F(MessagerieFixture, AMailViewedShowsItsBareAddressesAsLinks)
{
    TMessageMail mail;
    mail.DefinirExpediteur(QStringLiteral("Client <client@exemple.fr>"));
    mail.DefinirA(QStringLiteral("moi@exemple.fr"));
    mail.DefinirSujet(QStringLiteral("Tarifs"));
    mail.Construire(QStringLiteral("Les tarifs sur www.exemple.fr/tarifs ou par mail a vente@exemple.fr."), QString(), {}, {});
    OnNextModal(QStringLiteral("FrmEnvoiMail"), [](QWidget* w) {
        auto* f = static_cast<TFrmEnvoiMail*>(w);
        EXPECT_EQ(LiensCorps(f->rve),
            (QStringList{QStringLiteral("www.exemple.fr/tarifs -> http://www.exemple.fr/tarifs"),
                QStringLiteral("vente@exemple.fr -> mailto:vente@exemple.fr")}));
        // Viewing a mail changes nothing in it.
        EXPECT_FALSE(f->rve->document()->isModified());
        static_cast<QDialog*>(w)->reject();
    });
    AfficherMessage(mail.Lignes());
}

// The button and both menu actions must be off together, or a file could still be added to a
// viewed mail by another way. The mail has no recipient, and the window opens on it all the same.
TEST_F(MessagerieFixture, AMailViewedTakesNoFileAndItsJoindreButtonSaysSo)
{
    TMessageMail mail;
    mail.DefinirExpediteur(QStringLiteral("client@exemple.fr"));
    mail.DefinirSujet(QStringLiteral("Tarifs"));
    mail.Construire(QStringLiteral("Bonjour"), QString(), {}, {});
    OnNextModal(QStringLiteral("FrmEnvoiMail"), [](QWidget* w) {
        auto* f = static_cast<TFrmEnvoiMail*>(w);
        EXPECT_FALSE(f->AdvGlowButton1->isEnabled());
        EXPECT_FALSE(f->mitAddFile->isEnabled());
        EXPECT_FALSE(f->mitAddFile2->isEnabled());
        static_cast<QDialog*>(w)->reject();
    });
    AfficherMessage(mail.Lignes());
}

namespace {

// Where the system's URL opener would go: the test takes every scheme it might be asked.
class OuvreurLiens : public QObject {
    Q_OBJECT
public:
    OuvreurLiens()
    {
        // The slot is looked up by its name when a link is opened. It must therefore stay a slot
        // taking a QUrl, in a class with Q_OBJECT; a renamed slot would compile and receive
        // nothing.
        for (const QString& schema : Schemas)
            QDesktopServices::setUrlHandler(schema, this, "Ouvrir");
    }
    ~OuvreurLiens() override
    {
        // The handlers are registered for the whole application. They are withdrawn here so that
        // none keeps pointing to this object once a case is over.
        for (const QString& schema : Schemas)
            QDesktopServices::unsetUrlHandler(schema);
    }
    QStringList Ouverts;
    // Schemes that must be refused are listed as well. If one were followed by mistake, the test
    // would record it instead of handing it to the system.
    const QStringList Schemas{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"), QStringLiteral("file"),
        QStringLiteral("javascript"), QStringLiteral("ftp")};

public Q_SLOTS:
    void Ouvrir(const QUrl& Lien) { Ouverts << Lien.toString(); }
};

// The point of the body's viewport on the middle of the first character of the text.
QPoint PointTexte(QTextEdit* Corps, const QString& Texte)
{
    QTextCursor curseur(Corps->document());
    // One position past the start puts the point inside the text and not on its left edge, where
    // whatever comes before it ends. The text must be present in the body: a failed search gives
    // -1, and so the start of the document.
    curseur.setPosition(int(Corps->toPlainText().indexOf(Texte)) + 1);
    const QRect rect = Corps->cursorRect(curseur);
    // cursorRect() answers in viewport coordinates, so the point can be used as it is for events
    // sent to the viewport.
    return QPoint(rect.left() + 2, rect.center().y());
}

void InsererLien(QTextEdit* Corps, const QString& Texte, const QString& Cible, const QString& Bulle)
{
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(Cible);
    format.setToolTip(Bulle);
    QTextCursor curseur = Corps->textCursor();
    curseur.insertText(Texte, format);
    // The blank has an empty format, which ends the link. Without it, text inserted afterwards
    // could take over the link's format.
    curseur.insertText(QStringLiteral(" "), QTextCharFormat());
    // textCursor() returns a copy, so the moved cursor is handed back to the editor. Successive
    // calls then add their links one after the other.
    Corps->setTextCursor(curseur);
}

} // namespace

// Two rules combine here: how the click is made and what the target is. While writing, Ctrl must
// be held; in a read-only body a plain click is enough. In both cases http, https and mailto are
// opened, while file, javascript and ftp are ignored.
TEST_F(MessagerieFixture, ALinkClickedIsFollowedOnlyWhenItIsAWebOrMailOne)
{
    const struct {
        const char* cible;
        bool suivi;
    } cas[] = {
        {"https://exemple.fr/tarifs", true},
        {"http://exemple.fr", true},
        {"mailto:vente@exemple.fr", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://exemple.fr/doc", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cible);
        DansLeCorps([&c](TFrmEnvoiMail* f) {
            // Created for each case inside the window's steps, so the list of opened links starts
            // empty and the handlers are in place before the first click.
            OuvreurLiens ouvreur;
            InsererLien(f->rve, QStringLiteral("Lien"), QString::fromLatin1(c.cible), QString());
            const QPoint point = PointTexte(f->rve, QStringLiteral("Lien"));
            // While writing a plain click only places the cursor.
            QTest::mouseClick(f->rve->viewport(), Qt::LeftButton, Qt::NoModifier, point);
            EXPECT_TRUE(ouvreur.Ouverts.isEmpty());
            QTest::mouseClick(f->rve->viewport(), Qt::LeftButton, Qt::ControlModifier, point);
            EXPECT_EQ(ouvreur.Ouverts, c.suivi ? QStringList{QString::fromLatin1(c.cible)} : QStringList());
            // In a mail being read a click follows it.
            ouvreur.Ouverts.clear();
            // Turning the same body read-only puts it in the state of a mail being read, with the
            // link and the click point unchanged.
            f->rve->setReadOnly(true);
            QTest::mouseClick(f->rve->viewport(), Qt::LeftButton, Qt::NoModifier, point);
            EXPECT_EQ(ouvreur.Ouverts, c.suivi ? QStringList{QString::fromLatin1(c.cible)} : QStringList());
        });
    }
}

TEST_F(MessagerieFixture, ALinksHintEndsWithItsTarget)
{
    DansLeCorps([](TFrmEnvoiMail* f) {
        // The first link has a hint of its own, which is followed by "; " and the target. The
        // second has none and shows its target alone, with no separator in front.
        InsererLien(f->rve, QStringLiteral("Tarifs"), QStringLiteral("https://exemple.fr/tarifs"), QStringLiteral("Nos tarifs"));
        InsererLien(f->rve, QStringLiteral("Vente"), QStringLiteral("mailto:vente@exemple.fr"), QString());
        QTextCharFormat ordinaire;
        ordinaire.setToolTip(QStringLiteral("Texte seul"));
        f->rve->textCursor().insertText(QStringLiteral("Texte"), ordinaire);
        const struct {
            const char* texte;
            const char* bulle;
        } cas[] = {
            {"Tarifs", "Nos tarifs; https://exemple.fr/tarifs"},
            {"Vente", "mailto:vente@exemple.fr"},
            // Text that is no link keeps its own hint.
            {"Texte", "Texte seul"},
        };
        for (const auto& c : cas) {
            SCOPED_TRACE(c.texte);
            const QPoint point = PointTexte(f->rve, QString::fromLatin1(c.texte));
            // The hint is requested directly, without waiting for the mouse to rest on the text.
            // The event needs the point twice, in the viewport to find the text and on the screen
            // to place the hint.
            QHelpEvent aide(QEvent::ToolTip, point, f->rve->viewport()->mapToGlobal(point));
            QApplication::sendEvent(f->rve->viewport(), &aide);
            // The hint's text is shared by the whole application, so it is read right after the
            // event, before the next case replaces it.
            EXPECT_EQ(QToolTip::text(), QString::fromLatin1(c.bulle));
        }
    });
}

#include "CompositionTest.moc"
