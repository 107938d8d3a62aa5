// The comment of a document written from its entry screen: what validating stores (no comment
// without visible text, spaces kept, pictures inside the HTML), what cancelling gives back, and the
// addresses typed that become links opened in the browser.
#include "SaisieFixture.h"

#include "Designation.h"
#include "FComment.h"
#include "OutilsDonnees.h"
#include "ScriptedMessages.h"
#include "UClassesParam.h"

#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QDesktopServices>
#include <QFontComboBox>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QToolTip>
#include <QToolButton>

namespace {

using Kind = ScriptedMessages::Kind;

// Catches what the editor hands to the browser.
class NavigateurCommentaire : public QObject {
    Q_OBJECT
public:
    // The addresses received, in order. A test clears the list between two cases so that it holds
    // the clicks of the current case only.
    QList<QUrl> Ouverts;

public Q_SLOTS:
    // Called by its name, given as text to QDesktopServices::setUrlHandler(): it must remain a
    // slot taking a QUrl, and renaming it means changing that text too.
    void Ouvrir(const QUrl& Url) { Ouverts << Url; }
};

// Fixture of the comment's tests. facture() stores an invoice and drives its entry screen,
// commenter() opens the editor from that screen, and stocke() reads back what reached the
// database.
struct Commentaire : Saisie {
    // A folder of the test's own for the pictures, deleted with its content when the fixture is
    // destroyed.
    QTemporaryDir dossier;

    void SetUp() override
    {
        Saisie::SetUp();
        // A fatal failure in the base SetUp() does not stop this one by itself, so it is tested
        // before the client is added.
        if (HasFatalFailure())
            return;
        client(QStringLiteral("CL00001"), QStringLiteral("Durand"));
    }
    static QTextEdit* editeur(QWidget* Comment) { return Control<QTextEdit>(Comment, QStringLiteral("rve")); }
    // A stored invoice with that comment, its entry screen open for the action, then saved.
    void facture(const QString& Texte, ModalAction Action, const QString& Num = QStringLiteral("FA-1"))
    {
        document(Num, QStringLiteral("FA"), {{1, 100, 100}},
            {{QStringLiteral("DF_TEXTE_LIBRE"), Texte}, {QStringLiteral("CLI_RAISOC"), QStringLiteral("Durand")},
                {QStringLiteral("COD_CIV"), QStringLiteral("PP")}},
            {{QStringLiteral("DF_FRAIS_PORT"), 0.0}, {QStringLiteral("DF_FRAIS_DOSSIER"), 0.0}});
        ouvrir(QStringLiteral("FA"));
        // Action runs while the entry screen is open; saving and closing come after it, so what it
        // leaves in the editor is what gets stored.
        ouvrirDocument(Num, [Action](QWidget* f) {
            Action(f);
            ClickButton(f, QStringLiteral("BtnEnregistrer"));
            ClickButton(f, QStringLiteral("BtnFermer"));
        });
        ExpectModalStepsDone();
        // Any error message still recorded fails the test. A test that provokes one on purpose has
        // to check it and clear the messages before its action ends.
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
    }
    // Reads the column from the table rather than from the screen. A null column comes back as an
    // empty string, so no comment compares equal to QString().
    QString stocke(const QString& Num = QStringLiteral("FA-1"))
    {
        return valeur(QStringLiteral("SELECT DF_TEXTE_LIBRE FROM FACTDEV WHERE DF_NUM = :NUM"), {{QStringLiteral("NUM"), Num}}).toString();
    }
    // The comment editor opened by its button, for the action.
    static void commenter(QWidget* Saisie, ModalAction Action)
    {
        // Queued before the click, which opens the editor as a modal window. When commenter()
        // returns, the editor has been closed, so two calls in a row are two separate openings.
        OnNextModal(QStringLiteral("FrmComment"), std::move(Action));
        ClickButton(Saisie, QStringLiteral("BtnCommentaire"));
    }
    // A small picture written in the test's folder.
    QString image()
    {
        // Six by four pixels: the two sides differ, so a size read back with width and height
        // swapped would be noticed.
        QImage i(6, 4, QImage::Format_RGB32);
        i.fill(Qt::red);
        const QString fichier = dossier.filePath(QStringLiteral("plan.png"));
        EXPECT_TRUE(i.save(fichier));
        return fichier;
    }
    // Picks the file in the picture dialog as the user types its name; what the dialog showed.
    struct DialogueImage {
        QString titre;
        QStringList filtres;
    };
    static void choisirImage(QWidget* Comment, const QString& Fichier, DialogueImage& Vu)
    {
        // Returning false asks for another call later, true ends the step. The dialog takes
        // several passes, since the name typed is not at once the file selected. Vu is held by
        // reference and must outlive the dialog.
        OnModalReady([Fichier, &Vu](QWidget* modale) {
            auto* d = qobject_cast<QFileDialog*>(modale);
            if (d == nullptr)
                return false;
            // Only on the first pass: the title and filters are noted and the name is typed once,
            // not again at each later call.
            if (Vu.titre.isEmpty()) {
                Vu.titre = d->windowTitle();
                Vu.filtres = d->nameFilters();
                // The name box, as typed: the dialog ignores selectFile() while that box has the focus.
                if (auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    nom->setText(Fichier);
            }
            // Accepting is put off until the dialog reports this very file; accepted earlier, it
            // could return another selection or none.
            if (d->selectedFiles() != QStringList{Fichier})
                return false;
            // QFileDialog::accept() is protected, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(d, "accept");
            return true;
        });
        // Comes last: the click opens the dialog, and the step that answers it must already be
        // waiting.
        ClickButton(Comment, QStringLiteral("BtnInsertGraphic"));
    }
    // Answers the next colour dialog with that colour.
    static void choisirCouleur(const QColor& Couleur)
    {
        // Only queues the answer: it has to be called before the command that opens the colour
        // dialog.
        OnNextModal([Couleur](QWidget* m) {
            auto* d = qobject_cast<QColorDialog*>(m);
            ASSERT_NE(d, nullptr);
            d->setCurrentColor(Couleur);
            QMetaObject::invokeMethod(d, "accept");
        });
    }
    // The editor's menu, as a right click at the cursor opens it; the command of that name, of the
    // menu or of a sub-menu, is chosen. The menu's commands are read into Lus.
    static void menu(QTextEdit* Editeur, const QString& Commande, QStringList& Lus)
    {
        // The menu runs its own event loop, so the sendEvent() at the end does not return while
        // the menu is open. The timer, started before, fires inside that loop and works on the
        // open menu.
        QTimer::singleShot(50, [Commande, &Lus] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(m, nullptr);
            QAction* choisie = nullptr;
            // Goes down into the sub-menus, hence a std::function that can call itself. Every text
            // met is added to Lus, even once the command is found, so the caller gets the complete
            // menu.
            std::function<void(QMenu*)> lire = [&](QMenu* Menu) {
                for (QAction* a : Menu->actions()) {
                    Lus << a->text();
                    if (a->text() == Commande)
                        choisie = a;
                    if (a->menu())
                        lire(a->menu());
                }
            };
            lire(m);
            // An unknown command closes the menu, otherwise its loop would go on and the test
            // would hang. Only Lus tells the caller what was offered.
            if (choisie == nullptr) {
                m->close();
                return;
            }
            EXPECT_TRUE(choisie->isEnabled()) << Commande.toStdString();
            // An action whose parent is the menu itself is chosen with the keyboard, as a user
            // would: made active, then Return.
            if (choisie->parent() == m) {
                m->setActiveAction(choisie);
                QTest::keyClick(m, Qt::Key_Return);
                return;
            }
            // A command of a sub-menu, as its click would: the menu closes, then the command runs.
            m->hide();
            choisie->trigger();
        });
        // The position is that of the text cursor, in the viewport's coordinates; the menu also
        // needs it in screen coordinates.
        const QPoint ici = Editeur->cursorRect().center();
        QContextMenuEvent clic(QContextMenuEvent::Mouse, ici, Editeur->viewport()->mapToGlobal(ici));
        QApplication::sendEvent(Editeur->viewport(), &clic);
    }
};

} // namespace

TEST_F(Commentaire, ValidatingStoresNoCommentWithoutVisibleText)
{
    // A case is what the user does in the editor and the plain text expected afterwards. The
    // fixture is passed along because the picture case needs its folder.
    struct Cas {
        const char* nom;
        std::function<void(Commentaire&, QWidget*)> saisir;
        QString attendu; // the plain text stored, null for no comment
    };
    const Cas cas[] = {
        {"tout effacé", [](Commentaire&, QWidget* c) { TypeText(editeur(c), QString()); }, QString()},
        {"lignes vides",
            [](Commentaire&, QWidget* c) {
                // TypeText with an empty string is used to clear the old comment; the two Return
                // keys then leave only empty paragraphs.
                TypeText(editeur(c), QString());
                QTest::keyClick(editeur(c), Qt::Key_Return);
                QTest::keyClick(editeur(c), Qt::Key_Return);
            },
            QString()},
        {"une image seule",
            [](Commentaire& t, QWidget* c) {
                TypeText(editeur(c), QString());
                DialogueImage vu;
                choisirImage(c, t.image(), vu);
                // In plain text a picture is one object replacement character. The text is
                // therefore not empty, yet a picture alone must not count as a comment.
                EXPECT_EQ(editeur(c)->toPlainText(), QString(QChar::ObjectReplacementCharacter));
            },
            QString()},
        {"des espaces", [](Commentaire&, QWidget* c) { TypeText(editeur(c), QStringLiteral("   ")); }, QStringLiteral("   ")},
        {"un texte", [](Commentaire&, QWidget* c) { TypeText(editeur(c), QStringLiteral("Livraison le matin")); },
            QStringLiteral("Livraison le matin")},
    };
    int numero = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString num = QStringLiteral("FA-%1").arg(++numero);
        // The invoice starts with a comment, so a null result proves that validating erased it and
        // not merely that nothing was ever written.
        facture(
            QStringLiteral("<p>Ancien</p>"),
            [&](QWidget* f) {
                commenter(f, [&](QWidget* comment) {
                    c.saisir(*this, comment);
                    ClickButton(comment, QStringLiteral("BtnValider"));
                });
            },
            num);
        // isNull() tells QString(), no comment expected, from the texts expected, which are never
        // null.
        if (c.attendu.isNull()) {
            EXPECT_EQ(stocke(num), QString());
        } else {
            // A comment with visible text is stored as rich text; the plain text is then compared
            // through TexteDesignation(), so the three spaces must survive the conversion.
            EXPECT_TRUE(Qt::mightBeRichText(stocke(num)));
            EXPECT_EQ(TexteDesignation(stocke(num)), c.attendu);
        }
    }
}

// The state of the button is read as soon as the document opens, without going through the editor.
TEST_F(Commentaire, TheButtonOfADocumentOpenedIsGreenForACommentReadOnly)
{
    // A document of three spaces turned into HTML: a column that is filled but shows nothing once
    // displayed.
    QTextDocument blancs;
    blancs.setPlainText(QStringLiteral("   "));
    struct Cas {
        const char* nom;
        QString stocke;
        bool vert;
    };
    const Cas cas[] = {{"aucun", QString(), false}, {"des espaces", blancs.toHtml(), false}, {"un texte", QStringLiteral("<p>Ancien</p>"), true}};
    int numero = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        facture(
            c.stocke,
            [&c](QWidget* f) {
                // The colour is looked for in the button's style sheet. The spaces are a stored
                // comment, yet the button must stay plain for them.
                const QString fond = Control<QPushButton>(f, QStringLiteral("BtnCommentaire"))->styleSheet();
                EXPECT_EQ(fond.contains(QStringLiteral("rgb(0, 128, 0)")), c.vert) << fond.toStdString();
            },
            QStringLiteral("FA-%1").arg(++numero));
    }
}

// A comment is inserted with a picture taken from a file, the file is deleted, and the stored text
// must still give the picture back.
TEST_F(Commentaire, APictureTravelsInsideTheStoredComment)
{
    DialogueImage vu;
    facture(QString(), [&](QWidget* f) {
        commenter(f, [&](QWidget* c) {
            TypeText(editeur(c), QStringLiteral("Plan "));
            // A file that is no picture, whatever its name says, is refused.
            const QString faux = dossier.filePath(QStringLiteral("faux.png"));
            // Plain text under a .png name: only reading the content can tell that it is no
            // picture.
            QFile ecrit(faux);
            ASSERT_TRUE(ecrit.open(QIODevice::WriteOnly));
            ecrit.write("pas une image");
            ecrit.close();
            DialogueImage refus;
            choisirImage(c, faux, refus);
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le fichier \"%1\" ne peut pas être lu comme une image").arg(faux)});
            // The refusal must leave the text as it was, without an empty picture in it.
            EXPECT_EQ(editeur(c)->toPlainText(), QStringLiteral("Plan "));
            // The expected error is cleared, since facture() fails on any error still recorded
            // when the screen is closed.
            messages.clear();
            choisirImage(c, image(), vu);
            // Closed with this button instead of the validating one, and the text is kept all the
            // same: the stored comment read below holds the picture.
            ClickButton(c, QStringLiteral("BtnFermer"));
        });
    });
    EXPECT_EQ(vu.titre, QStringLiteral("Sélection l'image à insérer"));
    EXPECT_EQ(vu.filtres,
        (QStringList{QStringLiteral("PNG (*.png)"), QStringLiteral("JPEG (*.jpeg)"), QStringLiteral("JPG (*.jpg)"), QStringLiteral("BMP (*.bmp)")}));
    // Without the file, a stored text that only pointed to it could no longer show the picture.
    ASSERT_TRUE(QFile::remove(dossier.filePath(QStringLiteral("plan.png"))));
    // Read back without the file: the picture is in the text.
    QTextDocument lu;
    ChargerDesignation(lu, stocke());
    EXPECT_EQ(lu.toPlainText(), QStringLiteral("Plan ") + QChar::ObjectReplacementCharacter);
    QTextCursor curseur(&lu);
    // A cursor gives the format of the character before it. "Plan " takes positions 0 to 5, so the
    // picture lies between 5 and 6.
    curseur.setPosition(6);
    const QString source = curseur.charFormat().toImageFormat().name();
    // A data address carries the picture itself in base 64, so the text needs nothing beside it.
    EXPECT_TRUE(source.startsWith(QStringLiteral("data:image/png;base64,")));
    const QImage relue = lu.resource(QTextDocument::ImageResource, QUrl(source)).value<QImage>();
    EXPECT_EQ(relue.size(), QSize(6, 4));
}

TEST_F(Commentaire, TheToolsFormatTheTextAndTheFontBoxesFollowTheCursor)
{
    facture(QString(), [](QWidget* f) {
        commenter(f, [](QWidget* c) {
            QTextEdit* e = editeur(c);
            EXPECT_EQ(e->document()->defaultFont().family(), QStringLiteral("Arial"));
            TypeText(e, QStringLiteral("Urgent"));
            // The selection is kept through the commands that follow, so each of them applies to
            // the whole word.
            e->selectAll();
            // Queued before the click on FontColor, which opens the dialog it answers.
            choisirCouleur(QColor(200, 0, 0));
            ClickButton(c, QStringLiteral("FontColor"));
            ClickButton(c, QStringLiteral("BulletsButton"));
            ClickButton(c, QStringLiteral("BoldButton"));
            ChooseText(Control<QComboBox>(c, QStringLiteral("cmbFontSize")), QStringLiteral("14"));
            ChooseText(Control<QComboBox>(c, QStringLiteral("cmbFontName")), QStringLiteral("DejaVu Serif"));
            ClickButton(c, QStringLiteral("BtnValider"));
        });
        // Reopened, the boxes show the font of the text under the cursor.
        commenter(f, [](QWidget* c) {
            QTextEdit* e = editeur(c);
            e->setFocus(Qt::OtherFocusReason);
            // The key moves the cursor to the end of "Urgent", and the font boxes must then show
            // the font found there.
            QTest::keyClick(e, Qt::Key_End);
            EXPECT_EQ(Control<QFontComboBox>(c, QStringLiteral("cmbFontName"))->currentFont().family(), QStringLiteral("DejaVu Serif"));
            EXPECT_EQ(Control<QComboBox>(c, QStringLiteral("cmbFontSize"))->currentText(), QStringLiteral("14"));
            ClickButton(c, QStringLiteral("BtnFermer"));
        });
    });
    QTextDocument lu;
    ChargerDesignation(lu, stocke());
    QTextCursor curseur(&lu);
    // Just after the first letter, whose format is read: at position 0 no character comes before
    // the cursor.
    curseur.setPosition(1);
    const QTextCharFormat format = curseur.charFormat();
    EXPECT_EQ(format.foreground().color(), QColor(200, 0, 0));
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_EQ(format.fontPointSize(), 14);
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("DejaVu Serif")});
    ASSERT_NE(curseur.currentList(), nullptr);
    EXPECT_EQ(curseur.currentList()->format().style(), QTextListFormat::ListDisc);
}

TEST_F(Commentaire, CancellingGivesBackTheTextOfTheOpening)
{
    // A saved document: the stored comment, though the user typed over it.
    messages.answer(true);
    // The editor is cancelled and the invoice is saved nevertheless: the stored text must be the
    // old one, down to its plain form without HTML.
    facture(QStringLiteral("Ancien"), [](QWidget* f) {
        commenter(f, [](QWidget* c) {
            TypeText(editeur(c), QStringLiteral("Nouveau"));
            ClickButton(c, QStringLiteral("BtnAnnuler"));
        });
    });
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")});
    EXPECT_EQ(stocke(), QStringLiteral("Ancien"));

    // A new document: the comment validated before, not the text typed since.
    messages.clear();
    // The answers are used in order: "no" at the cancel button, which leaves the editor open, then
    // "yes" to the next question.
    messages.answer(false);
    messages.answer(true);
    OnNextModal(QStringLiteral("FrmAjoutModFactures_Light"), [this](QWidget* f) {
        commenter(f, [](QWidget* c) {
            TypeText(editeur(c), QStringLiteral("Premier"));
            ClickButton(c, QStringLiteral("BtnValider"));
        });
        commenter(f, [](QWidget* c) {
            EXPECT_EQ(editeur(c)->toPlainText(), QStringLiteral("Premier"));
            TypeText(editeur(c), QStringLiteral("Second"));
            // "Non" leaves the editor open with its text.
            ClickButton(c, QStringLiteral("BtnAnnuler"));
            EXPECT_TRUE(c->isVisible());
            EXPECT_EQ(editeur(c)->toPlainText(), QStringLiteral("Second"));
            // Leaving with Escape must also drop "Second": the next opening shows "Premier", the
            // text validated last.
            PressKey(c, Qt::Key_Escape);
        });
        commenter(f, [](QWidget* c) {
            EXPECT_EQ(editeur(c)->toPlainText(), QStringLiteral("Premier"));
            ClickButton(c, QStringLiteral("BtnFermer"));
        });
        // Read from the data set of the entry screen and not from the database, because this new
        // invoice is not saved.
        EXPECT_EQ(TexteDesignation(donnees::Champ(liste->Module->TblFactures, "DF_TEXTE_LIBRE").AsString()), QStringLiteral("Premier"));
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
    liste->ActCreer->trigger();
    ExpectModalStepsDone();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), 2);
}

TEST_F(Commentaire, AnAddressFollowedByTheEndOfAWordBecomesALinkThatOpensOnClick)
{
    // The same address is typed in each case and only the key after it changes. The letter is the
    // counter-example: it makes the word longer, so no link may appear.
    struct Cas {
        const char* nom;
        Qt::Key touche;
        const char* lien; // null: plain text
    };
    // The last one validated is stored.
    const Cas cas[] = {{"lettre", Qt::Key_X, nullptr}, {"espace", Qt::Key_Space, "http://www.exemple.fr"},
        {"tabulation", Qt::Key_Tab, "http://www.exemple.fr"}, {"virgule", Qt::Key_Comma, "http://www.exemple.fr"},
        {"point-virgule", Qt::Key_Semicolon, "http://www.exemple.fr"}, {"entrée", Qt::Key_Return, "http://www.exemple.fr"}};
    NavigateurCommentaire navigateur;
    // From here on the http addresses opened through QDesktopServices go to this object, so no
    // browser starts.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &navigateur, "Ouvrir");
    facture(QString(), [&](QWidget* f) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.nom);
            navigateur.Ouverts.clear();
            commenter(f, [&](QWidget* comment) {
                QTextEdit* e = editeur(comment);
                TypeText(e, QStringLiteral("Voir www.exemple.fr"));
                // The address has no link until the word ends: this key is what may turn it into
                // one, so it is sent apart from the text.
                QTest::keyClick(e, c.touche);
                QTextCursor curseur(e->document());
                // "Voir " takes 5 characters, so position 8 lies just after "www", inside the
                // address.
                curseur.setPosition(8);
                // fromLatin1() of a null pointer gives a null string, which equals the empty
                // target of plain text: one comparison serves both kinds of case.
                EXPECT_EQ(curseur.charFormat().anchorHref(), QString::fromLatin1(c.lien));
                // What is typed next is no part of the link.
                QTest::keyClicks(e, QStringLiteral("a"));
                EXPECT_FALSE(e->textCursor().charFormat().isAnchor());
                // The cursor rectangle at position 8 lies between two characters; moved 3 pixels
                // to the left, the click falls on the letter before it, well inside the link.
                QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, e->cursorRect(curseur).center() - QPoint(3, 0));
                // Exactly one address for a link and none for plain text: a click that opened it
                // twice would fail as well.
                EXPECT_EQ(navigateur.Ouverts, c.lien ? QList<QUrl>{QUrl(QString::fromLatin1(c.lien))} : QList<QUrl>{});
                ClickButton(comment, QStringLiteral("BtnValider"));
            });
        }
    });
    // The handler is a local object of this test, so it has to be withdrawn before it is
    // destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    EXPECT_TRUE(stocke().contains(QStringLiteral("href=\"http://www.exemple.fr\""))) << stocke().toStdString();
}

TEST_F(Commentaire, TheMenuLinksTheSelectionToTheAddressGiven)
{
    QStringList lus;
    QString titre;
    facture(QString(), [&](QWidget* f) {
        commenter(f, [&](QWidget* c) {
            QTextEdit* e = editeur(c);
            TypeText(e, QStringLiteral("Voir notre site"));
            QTextCursor selection(e->document());
            // "Voir " ends at 5 and "notre site" is 10 characters long: the selection from 5 to 15
            // covers just those two words.
            selection.setPosition(5);
            selection.setPosition(15, QTextCursor::KeepAnchor);
            e->setTextCursor(selection);
            // Queued before the menu is opened, since the command chosen there opens this input
            // dialog.
            OnNextModal([&](QWidget* m) {
                auto* d = qobject_cast<QInputDialog*>(m);
                ASSERT_NE(d, nullptr);
                titre = d->windowTitle();
                TypeText(d->findChild<QLineEdit*>(), QStringLiteral("https://exemple.fr/contact"));
                QMetaObject::invokeMethod(d, "accept");
            });
            // The entries read are kept in lus, which lets the test check further down that the
            // formatting commands are offered too.
            menu(e, QStringLiteral("Lien Hypertexte"), lus);
            ClickButton(c, QStringLiteral("BtnValider"));
        });
    });
    EXPECT_EQ(titre, QStringLiteral("Lien Hypertexte"));
    for (const char* commande : {"Gras", "Italique", "Souligné", "Insérer une image", "Lien Hypertexte"})
        EXPECT_TRUE(lus.contains(QString::fromUtf8(commande))) << commande;
    QTextDocument lu;
    ChargerDesignation(lu, stocke());
    QTextCursor curseur(&lu);
    curseur.setPosition(4);
    // Position 4 gives the format of the last letter of "Voir", before the selection; 15 gives the
    // last letter of "site". The link must cover the words selected and nothing before them.
    EXPECT_FALSE(curseur.charFormat().isAnchor());
    curseur.setPosition(15);
    EXPECT_EQ(curseur.charFormat().anchorHref(), QStringLiteral("https://exemple.fr/contact"));
}

namespace {

// Answers the next settings dialog of that name with those values: spin boxes by name, the
// alignment box by its text.
void reglerDialogue(const QString& Nom, std::vector<std::pair<const char*, int>> Valeurs, const QString& Alignement = QString())
{
    // The values are captured by copy, since the action runs after reglerDialogue() has returned.
    // It must be called before the command that opens the dialog.
    OnNextModal(Nom, [Valeurs, Alignement](QWidget* d) {
        for (const auto& [nom, valeur] : Valeurs)
            Control<QSpinBox>(d, QString::fromLatin1(nom))->setValue(valeur);
        // An empty alignment leaves the box alone, as needed by the dialogs that are only given
        // numbers.
        if (!Alignement.isEmpty())
            ChooseText(Control<QComboBox>(d, QStringLiteral("Alignement")), Alignement);
        QMetaObject::invokeMethod(d, "accept");
    });
}

// The first table of the document.
QTextTable* premierTableau(QTextDocument& Document)
{
    // Looks only at the frames placed directly in the document: a table nested in another one
    // would not be found. Null means no table, and the callers check it.
    for (QTextFrame* cadre : Document.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(cadre))
            return t;
    return nullptr;
}

// A table of 2 rows of 3 cells through the menu, the cursor in its first cell.
QTextTable* tableau2x3(QTextEdit* Editeur, QStringList& Lus)
{
    // The size is queued first, because the menu command opens the dialog that asks for it.
    reglerDialogue(QStringLiteral("DlgInsererTableau"), {{"Lignes", 2}, {"Colonnes", 3}});
    Commentaire::menu(Editeur, QStringLiteral("Insérer un tableau..."), Lus);
    // The cursor is expected inside the new table; null if it is in none, which the callers have
    // to test.
    return Editeur->textCursor().currentTable();
}

// The cells from one (row, column) to the other merged through the menu.
void fusionner(QTextEdit* Editeur, QTextTable* Tableau, std::pair<int, int> De, std::pair<int, int> A, QStringList& Lus)
{
    ASSERT_NE(Tableau, nullptr);
    QTextCursor cellules = Tableau->cellAt(De.first, De.second).firstCursorPosition();
    // The selection runs from the start of the first cell to the end of the last one, keeping its
    // anchor: the merge command works on the cells selected.
    cellules.setPosition(Tableau->cellAt(A.first, A.second).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    Editeur->setTextCursor(cellules);
    Commentaire::menu(Editeur, QStringLiteral("Fusionner les cellules"), Lus);
}

} // namespace

TEST_F(Commentaire, TheLayoutCommandsOfTheMenuAreStoredInTheComment)
{
    // appliquer works in the open editor and verifier on what was stored, both as raw HTML and
    // read back into a document: a layout that is shown but lost on saving is caught.
    struct Cas {
        const char* nom;
        std::function<void(QTextEdit*, QStringList&)> appliquer;
        std::function<void(const QString& Html, QTextDocument& Lu)> verifier;
    };
    // Takes the name as UTF-8 because the commands have accents, and passes on to menu(). The
    // cases capture it by copy.
    const auto choisir = [](QTextEdit* e, const char* Commande, QStringList& Lus) { Commentaire::menu(e, QString::fromUtf8(Commande), Lus); };
    const Cas cas[] = {
        {"lignes et colonnes",
            [choisir](QTextEdit* e, QStringList& lus) {
                ASSERT_NE(tableau2x3(e, lus), nullptr);
                // Rows: 2 + 1 + 1 - 1 = 3. Columns: 3 + 1 - 1 - 1 = 2. Both results differ from
                // the starting table, so commands without effect would not pass.
                for (const char* commande : {"Insérer une ligne", "Insérer une ligne", "Supprimer la ligne", "Insérer une colonne",
                         "Supprimer la colonne", "Supprimer la colonne"})
                    choisir(e, commande, lus);
            },
            [](const QString& html, QTextDocument& lu) {
                EXPECT_TRUE(html.contains(QStringLiteral("<table")));
                QTextTable* t = premierTableau(lu);
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->rows(), 3);
                EXPECT_EQ(t->columns(), 2);
            }},
        {"fusion",
            [choisir](QTextEdit* e, QStringList& lus) {
                // Merges the whole first row, columns 0 to 2, hence the span of 3 expected in the
                // HTML and in the document read back.
                fusionner(e, tableau2x3(e, lus), {0, 0}, {0, 2}, lus);
            },
            [](const QString& html, QTextDocument& lu) {
                EXPECT_TRUE(html.contains(QStringLiteral("colspan=\"3\""))) << html.toStdString();
                ASSERT_NE(premierTableau(lu), nullptr);
                EXPECT_EQ(premierTableau(lu)->cellAt(0, 0).columnSpan(), 3);
            }},
        {"fusion puis scission",
            [choisir](QTextEdit* e, QStringList& lus) {
                QTextTable* t = tableau2x3(e, lus);
                // Merges column 1 over the two rows. The span of 2 is checked before splitting,
                // otherwise a merge that did nothing would make the split look right.
                fusionner(e, t, {0, 1}, {1, 1}, lus);
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->cellAt(0, 1).rowSpan(), 2);
                // The merge left a selection; the split works on the cell of the cursor, so the
                // cursor is put back inside the merged one.
                e->setTextCursor(t->cellAt(0, 1).firstCursorPosition());
                choisir(e, "Scinder la cellule", lus);
            },
            [](const QString& html, QTextDocument& lu) {
                EXPECT_FALSE(html.contains(QStringLiteral("rowspan"))) << html.toStdString();
                ASSERT_NE(premierTableau(lu), nullptr);
                EXPECT_EQ(premierTableau(lu)->cellAt(0, 1).rowSpan(), 1);
                // In a merged cell, cellAt(1, 1) would return the cell that starts at row 0. Row 1
                // shows that it is a cell of its own again.
                EXPECT_EQ(premierTableau(lu)->cellAt(1, 1).row(), 1);
            }},
        {"propriétés du tableau",
            [choisir](QTextEdit* e, QStringList& lus) {
                ASSERT_NE(tableau2x3(e, lus), nullptr);
                // Border and margin get different values, so that one written in place of the
                // other would be seen.
                reglerDialogue(QStringLiteral("DlgProprietesTableau"), {{"Bordure", 3}, {"Marge", 5}});
                choisir(e, "Propriétés du tableau...", lus);
            },
            [](const QString& html, QTextDocument& lu) {
                EXPECT_TRUE(html.contains(QStringLiteral("border=\"3\""))) << html.toStdString();
                EXPECT_TRUE(html.contains(QStringLiteral("cellpadding=\"5\""))) << html.toStdString();
                ASSERT_NE(premierTableau(lu), nullptr);
                EXPECT_EQ(premierTableau(lu)->format().border(), 3);
            }},
        {"ligne horizontale", [choisir](QTextEdit* e, QStringList& lus) { choisir(e, "Ligne horizontale", lus); },
            [](const QString& html, QTextDocument&) { EXPECT_TRUE(html.contains(QStringLiteral("<hr"))) << html.toStdString(); }},
        {"couleur de fond",
            [choisir](QTextEdit* e, QStringList& lus) {
                // The colour applies to the selected characters, so "Tarifs" is selected before
                // the command.
                e->selectAll();
                choisirCouleur(QColor(200, 255, 200));
                choisir(e, "Couleur de fond...", lus);
            },
            [](const QString& html, QTextDocument& lu) {
                EXPECT_TRUE(html.contains(QStringLiteral("background-color:#c8ffc8"))) << html.toStdString();
                QTextCursor c(&lu);
                c.setPosition(2);
                EXPECT_EQ(c.charFormat().background().color(), QColor(200, 255, 200));
            }},
        {"retrait",
            [choisir](QTextEdit* e, QStringList& lus) {
                // Two steps in and one out leave an indent of 1: this takes both commands, not
                // only the first.
                for (const char* commande : {"Augmenter le retrait", "Augmenter le retrait", "Diminuer le retrait"})
                    choisir(e, commande, lus);
            },
            [](const QString& html, QTextDocument& lu) {
                EXPECT_TRUE(html.contains(QStringLiteral("-qt-block-indent:1;"))) << html.toStdString();
                EXPECT_EQ(lu.begin().blockFormat().indent(), 1);
            }},
        {"numérotation", [choisir](QTextEdit* e, QStringList& lus) { choisir(e, "Numérotation", lus); },
            [](const QString& html, QTextDocument& lu) {
                EXPECT_TRUE(html.contains(QStringLiteral("<ol"))) << html.toStdString();
                QTextCursor c(&lu);
                ASSERT_NE(c.currentList(), nullptr);
                EXPECT_EQ(c.currentList()->format().style(), QTextListFormat::ListDecimal);
            }},
        {"paragraphe",
            [choisir](QTextEdit* e, QStringList& lus) {
                // Four settings in a single validation, each with a value of its own; the checks
                // look for them in the HTML and then in the block format read back.
                reglerDialogue(QStringLiteral("DlgParagraphe"), {{"EspaceAvant", 6}, {"EspaceApres", 12}, {"RetraitPremiereLigne", 20}},
                    QStringLiteral("Centré"));
                choisir(e, "Paragraphe...", lus);
            },
            [](const QString& html, QTextDocument& lu) {
                for (const char* attendu : {"align=\"center\"", "margin-top:6px", "margin-bottom:12px", "text-indent:20px"})
                    EXPECT_TRUE(html.contains(QString::fromLatin1(attendu))) << attendu << html.toStdString();
                const QTextBlockFormat f = lu.begin().blockFormat();
                EXPECT_EQ(f.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
                EXPECT_EQ(f.topMargin(), 6);
                EXPECT_EQ(f.bottomMargin(), 12);
                EXPECT_EQ(f.textIndent(), 20);
            }},
    };
    int numero = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // One invoice per case, so no layout can come from the case before.
        const QString num = QStringLiteral("FA-%1").arg(++numero);
        QStringList lus;
        facture(
            QString(),
            [&](QWidget* f) {
                commenter(f, [&](QWidget* comment) {
                    TypeText(editeur(comment), QStringLiteral("Tarifs"));
                    c.appliquer(editeur(comment), lus);
                    ClickButton(comment, QStringLiteral("BtnValider"));
                });
            },
            num);
        const QString html = stocke(num);
        QTextDocument lu;
        ChargerDesignation(lu, html);
        // Whatever the command, the text typed before it must still be there.
        EXPECT_TRUE(lu.toPlainText().contains(QStringLiteral("Tarifs")));
        c.verifier(html, lu);
    }
}

TEST_F(Commentaire, TheMenuOffersTheLayoutCommandsTheTableOnesInATableOnly)
{
    // lus receives every command and actives only those enabled: a command that is greyed is told
    // from one that is absent.
    QStringList lus;
    QStringList actives;
    facture(QString(), [&](QWidget* f) {
        commenter(f, [&](QWidget* c) {
            TypeText(editeur(c), QStringLiteral("Tarifs"));
            // The menu is read from a timer, while sendEvent() below is held by the menu's own
            // loop. menu() is not used, as it records the texts but not which commands are
            // enabled.
            QTimer::singleShot(50, [&] {
                auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(m, nullptr);
                for (QAction* a : m->actions())
                    for (QAction* b : a->menu() ? a->menu()->actions() : QList<QAction*>{a}) {
                        lus << b->text();
                        if (b->isEnabled())
                            actives << b->text();
                    }
                // Closing the menu without choosing anything lets sendEvent() return and the test
                // go on.
                m->close();
            });
            const QPoint ici = editeur(c)->cursorRect().center();
            QContextMenuEvent clic(QContextMenuEvent::Mouse, ici, editeur(c)->viewport()->mapToGlobal(ici));
            QApplication::sendEvent(editeur(c)->viewport(), &clic);
            ClickButton(c, QStringLiteral("BtnFermer"));
        });
    });
    // These commands need a table around the cursor, and here the cursor is in plain text.
    const QStringList tableau = {QStringLiteral("Insérer une ligne"), QStringLiteral("Supprimer la ligne"), QStringLiteral("Insérer une colonne"),
        QStringLiteral("Supprimer la colonne"), QStringLiteral("Fusionner les cellules"), QStringLiteral("Scinder la cellule"),
        QStringLiteral("Propriétés du tableau...")};
    const QStringList autres = {QStringLiteral("Insérer un tableau..."), QStringLiteral("Ligne horizontale"), QStringLiteral("Couleur de fond..."),
        QStringLiteral("Augmenter le retrait"), QStringLiteral("Diminuer le retrait"), QStringLiteral("Numérotation"),
        QStringLiteral("Paragraphe...")};
    // Outside a table, the commands of a table are shown but disabled.
    for (const QString& commande : tableau) {
        EXPECT_TRUE(lus.contains(commande)) << commande.toStdString();
        EXPECT_FALSE(actives.contains(commande)) << commande.toStdString();
    }
    for (const QString& commande : autres)
        EXPECT_TRUE(actives.contains(commande)) << commande.toStdString();
}

// One shortcut for three places: plain text, just after a picture and inside a table. What is at
// the cursor decides which window opens, if any.
TEST_F(Commentaire, AltEnterShowsThePropertiesOfTheObjectAtTheCursor)
{
    DialogueImage vu;
    facture(QString(), [&](QWidget* f) {
        commenter(f, [&](QWidget* c) {
            QTextEdit* e = editeur(c);
            // The keys are meant for the active window, so the test waits until the editor is.
            ASSERT_TRUE(QTest::qWaitForWindowActive(c));
            // On plain text there is no object: no window opens.
            TypeText(e, QStringLiteral("Plan "));
            QTest::keyClick(e, Qt::Key_Return, Qt::AltModifier);
            // The shortcut must not act as a plain Return either: no line is added to the text.
            EXPECT_EQ(e->toPlainText(), QStringLiteral("Plan "));
            // Just after a picture, its size.
            choisirImage(c, image(), vu);
            // Queued before the key, and by window name: another dialog opening instead would not
            // be taken for this one.
            reglerDialogue(QStringLiteral("DlgTailleImage"), {{"Largeur", 12}, {"Hauteur", 8}});
            QTest::keyClick(e, Qt::Key_Return, Qt::AltModifier);
            // Inside a table, its properties.
            QStringList lus;
            // Moves to the end of the line, so that the table is inserted after the picture and
            // does not replace it.
            QTest::keyClick(e, Qt::Key_End);
            ASSERT_NE(tableau2x3(e, lus), nullptr);
            reglerDialogue(QStringLiteral("DlgProprietesTableau"), {{"Bordure", 4}, {"Marge", 1}});
            // The Enter key of the numeric pad this time, where the picture was given Return: both
            // keys must work.
            QTest::keyClick(e, Qt::Key_Enter, Qt::AltModifier);
            ClickButton(c, QStringLiteral("BtnValider"));
        });
    });
    const QString html = stocke();
    EXPECT_TRUE(html.contains(QStringLiteral("width=\"12\" height=\"8\""))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("border=\"4\""))) << html.toStdString();
}

TEST_F(Commentaire, CtrlYRedoesWhatWasUndone)
{
    facture(QString(), [](QWidget* f) {
        commenter(f, [](QWidget* c) {
            QTextEdit* e = editeur(c);
            ASSERT_TRUE(QTest::qWaitForWindowActive(c));
            TypeText(e, QStringLiteral("Livraison"));
            QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
            // Only says that something was undone: how much of the typing one undo takes back is
            // left open.
            EXPECT_NE(e->toPlainText(), QStringLiteral("Livraison"));
            QTest::keyClick(e, Qt::Key_Y, Qt::ControlModifier);
            // The redo must bring back the whole word, and that is also the text stored in the
            // end.
            EXPECT_EQ(e->toPlainText(), QStringLiteral("Livraison"));
            ClickButton(c, QStringLiteral("BtnValider"));
        });
    });
    EXPECT_EQ(TexteDesignation(stocke()), QStringLiteral("Livraison"));
}

TEST_F(Commentaire, TheToolsWaitForTheEditorToBeEntered)
{
    facture(QString(), [](QWidget* f) {
        commenter(f, [](QWidget* c) {
            // The window's own class is needed to call ActiverActions() below.
            auto* fenetre = qobject_cast<TFrmComment*>(c);
            ASSERT_NE(fenetre, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(c));
            const QStringList outils
                = {QStringLiteral("cmbFontName"), QStringLiteral("cmbFontSize"), QStringLiteral("FontColor"), QStringLiteral("LeftAlign"),
                    QStringLiteral("CenterAlign"), QStringLiteral("RightAlign"), QStringLiteral("BoldButton"), QStringLiteral("ItalicButton"),
                    QStringLiteral("UnderlineButton"), QStringLiteral("BulletsButton"), QStringLiteral("BtnInsertGraphic")};
            const auto actifs = [c, &outils](bool Attendu) {
                for (const QString& nom : outils)
                    EXPECT_EQ(Control<QWidget>(c, nom)->isEnabled(), Attendu) << nom.toStdString();
            };
            // The focus given at the opening entered the editor.
            actifs(true);
            // Puts the tools back by hand in the state of an editor not yet entered, since the
            // opening has already given it the focus.
            fenetre->ActiverActions(false);
            actifs(false);
            // Entering the editor gives them.
            editeur(c)->clearFocus();
            editeur(c)->setFocus(Qt::MouseFocusReason);
            actifs(true);
            ClickButton(c, QStringLiteral("BtnFermer"));
        });
    });
}

TEST_F(Commentaire, TheHintOfASelectionShowsTheTargetsOfItsLinks)
{
    QStringList bulles;
    // The hints are an option of the application, turned on here before the editor opens.
    ParamGeneraux->SetAppBulleAide(true);
    facture(QString(), [&](QWidget* f) {
        commenter(f, [&](QWidget* c) {
            QTextEdit* e = editeur(c);
            // The final space ends the last address; without it that address would not have become
            // a link.
            TypeText(e, QStringLiteral("Voir www.a.fr et www.b.fr puis www.a.fr "));
            const auto bulle = [e](int Position) {
                QTextCursor sur(e->document());
                sur.setPosition(Position);
                // Two pixels to the right of the cursor position, so that the point falls on the
                // character that follows it.
                const QPoint ici = e->cursorRect(sur).center() + QPoint(2, 0);
                // The hint is asked for by an event sent directly, without waiting for the mouse
                // to rest; its text can then be read at once.
                QHelpEvent aide(QEvent::ToolTip, ici, e->viewport()->mapToGlobal(ici));
                QApplication::sendEvent(e->viewport(), &aide);
                return QToolTip::text();
            };
            bulles << bulle(17);
            e->selectAll();
            bulles << bulle(6);
            ClickButton(c, QStringLiteral("BtnFermer"));
        });
    });
    EXPECT_EQ(bulles, (QStringList{QStringLiteral("http://www.b.fr"), QStringLiteral("http://www.a.fr; http://www.b.fr")}));
}

#include "CommentaireTest.moc"
