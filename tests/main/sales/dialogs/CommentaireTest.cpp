// The comment of a document written from its entry screen: what validating stores (no comment
// without visible text, spaces kept, pictures inside the HTML), what cancelling gives back, and the
// addresses typed that become links opened in the browser.
#include "SaisieFixture.h"

#include "Designation.h"
#include "OutilsDonnees.h"
#include "ScriptedMessages.h"

#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFontComboBox>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

namespace {

using Kind = ScriptedMessages::Kind;

// Catches what the editor hands to the browser.
class NavigateurCommentaire : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Ouverts;

public Q_SLOTS:
    void Ouvrir(const QUrl& Url) { Ouverts << Url; }
};

struct Commentaire : Saisie {
    QTemporaryDir dossier;

    void SetUp() override
    {
        Saisie::SetUp();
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
        ouvrirDocument(Num, [Action](QWidget* f) {
            Action(f);
            ClickButton(f, QStringLiteral("BtnEnregistrer"));
            ClickButton(f, QStringLiteral("BtnFermer"));
        });
        ExpectModalStepsDone();
        EXPECT_TRUE(messages.textsOf(Kind::Erreur).isEmpty()) << messages.textsOf(Kind::Erreur).join(QLatin1Char('|')).toStdString();
    }
    QString stocke(const QString& Num = QStringLiteral("FA-1"))
    {
        return valeur(QStringLiteral("SELECT DF_TEXTE_LIBRE FROM FACTDEV WHERE DF_NUM = :NUM"), {{QStringLiteral("NUM"), Num}}).toString();
    }
    // The comment editor opened by its button, for the action.
    static void commenter(QWidget* Saisie, ModalAction Action)
    {
        OnNextModal(QStringLiteral("FrmComment"), std::move(Action));
        ClickButton(Saisie, QStringLiteral("BtnCommentaire"));
    }
    // A small picture written in the test's folder.
    QString image()
    {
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
        OnModalReady([Fichier, &Vu](QWidget* modale) {
            auto* d = qobject_cast<QFileDialog*>(modale);
            if (d == nullptr)
                return false;
            if (Vu.titre.isEmpty()) {
                Vu.titre = d->windowTitle();
                Vu.filtres = d->nameFilters();
                // The name box, as typed: the dialog ignores selectFile() while that box has the focus.
                if (auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    nom->setText(Fichier);
            }
            if (d->selectedFiles() != QStringList{Fichier})
                return false;
            QMetaObject::invokeMethod(d, "accept");
            return true;
        });
        ClickButton(Comment, QStringLiteral("BtnInsertGraphic"));
    }
    // The editor's menu, as a right click at the cursor opens it; the command of that name is
    // chosen from the keyboard. The menu's commands are read into Lus.
    static void menu(QTextEdit* Editeur, const QString& Commande, QStringList& Lus)
    {
        QTimer::singleShot(50, [Commande, &Lus] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(m, nullptr);
            QAction* choisie = nullptr;
            for (QAction* a : m->actions()) {
                Lus << a->text();
                if (a->text() == Commande)
                    choisie = a;
            }
            if (choisie == nullptr) {
                m->close();
                return;
            }
            m->setActiveAction(choisie);
            QTest::keyClick(m, Qt::Key_Return);
        });
        const QPoint ici = Editeur->cursorRect().center();
        QContextMenuEvent clic(QContextMenuEvent::Mouse, ici, Editeur->viewport()->mapToGlobal(ici));
        QApplication::sendEvent(Editeur->viewport(), &clic);
    }
};

} // namespace

TEST_F(Commentaire, ValidatingStoresNoCommentWithoutVisibleText)
{
    struct Cas {
        const char* nom;
        std::function<void(Commentaire&, QWidget*)> saisir;
        QString attendu; // the plain text stored, null for no comment
    };
    const Cas cas[] = {
        {"tout effacé", [](Commentaire&, QWidget* c) { TypeText(editeur(c), QString()); }, QString()},
        {"lignes vides",
            [](Commentaire&, QWidget* c) {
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
        facture(
            QStringLiteral("<p>Ancien</p>"),
            [&](QWidget* f) {
                commenter(f, [&](QWidget* comment) {
                    c.saisir(*this, comment);
                    ClickButton(comment, QStringLiteral("BtnValider"));
                });
            },
            num);
        if (c.attendu.isNull()) {
            EXPECT_EQ(stocke(num), QString());
        } else {
            EXPECT_TRUE(Qt::mightBeRichText(stocke(num)));
            EXPECT_EQ(TexteDesignation(stocke(num)), c.attendu);
        }
    }
}

TEST_F(Commentaire, TheButtonOfADocumentOpenedIsGreenForACommentReadOnly)
{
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
                const QString fond = Control<QPushButton>(f, QStringLiteral("BtnCommentaire"))->styleSheet();
                EXPECT_EQ(fond.contains(QStringLiteral("rgb(0, 128, 0)")), c.vert) << fond.toStdString();
            },
            QStringLiteral("FA-%1").arg(++numero));
    }
}

TEST_F(Commentaire, APictureTravelsInsideTheStoredComment)
{
    DialogueImage vu;
    facture(QString(), [&](QWidget* f) {
        commenter(f, [&](QWidget* c) {
            TypeText(editeur(c), QStringLiteral("Plan "));
            // A file that is no picture, whatever its name says, is refused.
            const QString faux = dossier.filePath(QStringLiteral("faux.png"));
            QFile ecrit(faux);
            ASSERT_TRUE(ecrit.open(QIODevice::WriteOnly));
            ecrit.write("pas une image");
            ecrit.close();
            DialogueImage refus;
            choisirImage(c, faux, refus);
            EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le fichier \"%1\" ne peut pas être lu comme une image").arg(faux)});
            EXPECT_EQ(editeur(c)->toPlainText(), QStringLiteral("Plan "));
            messages.clear();
            choisirImage(c, image(), vu);
            ClickButton(c, QStringLiteral("BtnFermer"));
        });
    });
    EXPECT_EQ(vu.titre, QStringLiteral("Sélection l'image à insérer"));
    EXPECT_EQ(vu.filtres,
        (QStringList{QStringLiteral("PNG (*.png)"), QStringLiteral("JPEG (*.jpeg)"), QStringLiteral("JPG (*.jpg)"), QStringLiteral("BMP (*.bmp)")}));
    ASSERT_TRUE(QFile::remove(dossier.filePath(QStringLiteral("plan.png"))));
    // Read back without the file: the picture is in the text.
    QTextDocument lu;
    ChargerDesignation(lu, stocke());
    EXPECT_EQ(lu.toPlainText(), QStringLiteral("Plan ") + QChar::ObjectReplacementCharacter);
    QTextCursor curseur(&lu);
    curseur.setPosition(6);
    const QString source = curseur.charFormat().toImageFormat().name();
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
            e->selectAll();
            OnNextModal([](QWidget* couleurs) {
                auto* d = qobject_cast<QColorDialog*>(couleurs);
                ASSERT_NE(d, nullptr);
                d->setCurrentColor(QColor(200, 0, 0));
                QMetaObject::invokeMethod(d, "accept");
            });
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
            QTest::keyClick(e, Qt::Key_End);
            EXPECT_EQ(Control<QFontComboBox>(c, QStringLiteral("cmbFontName"))->currentFont().family(), QStringLiteral("DejaVu Serif"));
            EXPECT_EQ(Control<QComboBox>(c, QStringLiteral("cmbFontSize"))->currentText(), QStringLiteral("14"));
            ClickButton(c, QStringLiteral("BtnFermer"));
        });
    });
    QTextDocument lu;
    ChargerDesignation(lu, stocke());
    QTextCursor curseur(&lu);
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
            PressKey(c, Qt::Key_Escape);
        });
        commenter(f, [](QWidget* c) {
            EXPECT_EQ(editeur(c)->toPlainText(), QStringLiteral("Premier"));
            ClickButton(c, QStringLiteral("BtnFermer"));
        });
        EXPECT_EQ(TexteDesignation(donnees::Champ(liste->Module->TblFactures, "DF_TEXTE_LIBRE").AsString()), QStringLiteral("Premier"));
        ClickButton(f, QStringLiteral("BtnAnnuler"));
    });
    liste->ActCreer->trigger();
    ExpectModalStepsDone();
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk).size(), 2);
}

TEST_F(Commentaire, AnAddressFollowedByTheEndOfAWordBecomesALinkThatOpensOnClick)
{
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
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &navigateur, "Ouvrir");
    facture(QString(), [&](QWidget* f) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.nom);
            navigateur.Ouverts.clear();
            commenter(f, [&](QWidget* comment) {
                QTextEdit* e = editeur(comment);
                TypeText(e, QStringLiteral("Voir www.exemple.fr"));
                QTest::keyClick(e, c.touche);
                QTextCursor curseur(e->document());
                curseur.setPosition(8);
                EXPECT_EQ(curseur.charFormat().anchorHref(), QString::fromLatin1(c.lien));
                // What is typed next is no part of the link.
                QTest::keyClicks(e, QStringLiteral("a"));
                EXPECT_FALSE(e->textCursor().charFormat().isAnchor());
                QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, e->cursorRect(curseur).center() - QPoint(3, 0));
                EXPECT_EQ(navigateur.Ouverts, c.lien ? QList<QUrl>{QUrl(QString::fromLatin1(c.lien))} : QList<QUrl>{});
                ClickButton(comment, QStringLiteral("BtnValider"));
            });
        }
    });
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
            selection.setPosition(5);
            selection.setPosition(15, QTextCursor::KeepAnchor);
            e->setTextCursor(selection);
            OnNextModal([&](QWidget* m) {
                auto* d = qobject_cast<QInputDialog*>(m);
                ASSERT_NE(d, nullptr);
                titre = d->windowTitle();
                TypeText(d->findChild<QLineEdit*>(), QStringLiteral("https://exemple.fr/contact"));
                QMetaObject::invokeMethod(d, "accept");
            });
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
    EXPECT_FALSE(curseur.charFormat().isAnchor());
    curseur.setPosition(15);
    EXPECT_EQ(curseur.charFormat().anchorHref(), QStringLiteral("https://exemple.fr/contact"));
}

#include "CommentaireTest.moc"
