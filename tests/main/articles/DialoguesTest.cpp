// The small dialogs of the article screens: the code change, the picture file
// name, the log viewer and the personal-services picker.
#include "ArticlesFixture.h"
#include "ChoixActiviteSAP.h"
#include "FMemoImport.h"
#include "FModeCodeArt.h"
#include "FNomFichierImage.h"
#include "MArticles.h"
#include "ModalDriver.h"
#include "Windows1252.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace {

using Kind = ScriptedMessages::Kind;

// Builds on ArticlesFixture rather than ModuleArticles: the dialogs get a data module through the
// global pointer, but no card is attached and no table or list is opened here.
struct Dialogues : ArticlesFixture {
    std::unique_ptr<TMdArticles> md;
    void SetUp() override
    {
        ArticlesFixture::SetUp();
        md = std::make_unique<TMdArticles>();
        MdArticles = md.get();
    }
};

TEST_F(Dialogues, TheCodeChangeRefusesAnEmptyOrTakenCodeAndEscapeKeepsTheOldOne)
{
    article(QStringLiteral("CAFE"), QStringLiteral("Café"), 2);
    article(QStringLiteral("THE"), QStringLiteral("Thé"));
    // The dialog must stay open after each refusal, since all three bad codes and the good one are
    // entered in the same run. CAFE is the article's own present code, and it is refused as taken
    // like any other.
    OnNextModal([](QWidget* dialogue) {
        auto* code = Control<QLineEdit>(dialogue, "EdArtCode");
        for (const char* texte : {"  ", "THE", "CAFE"}) {
            code->setText(QString::fromLatin1(texte));
            Control<QPushButton>(dialogue, "BtnOui")->click();
        }
        code->setText(QStringLiteral("EXPRESSO"));
        QTest::keyClick(code, Qt::Key_Return);
    });
    EXPECT_TRUE(ModifierCodeArticle(QStringLiteral("CAFE")));
    // One message for the blank code, then one each for THE and CAFE, in the order they were
    // tried.
    EXPECT_EQ(messages.textsOf(Kind::Erreur),
        (QStringList{QStringLiteral("Le nouveau code article est <B> obigatoire </B>, "
                                    "veuillez vérifier votre saisie"),
            QStringLiteral("Le numéro de l'article que vous avez saisi existe "
                           "déjà, veuillez vérifier votre saisie"),
            QStringLiteral("Le numéro de l'article que vous avez saisi existe "
                           "déjà, veuillez vérifier votre saisie")}));
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Le code article CAFE a été remplacé par le code EXPRESSO")});
    // Both tariffs must have followed the article to its new code.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ART_TARIF WHERE ART_CODE = 'EXPRESSO'")).toInt(), 2);

    OnNextModal([](QWidget* dialogue) { QTest::keyClick(Control<QLineEdit>(dialogue, "EdArtCode"), Qt::Key_Escape); });
    EXPECT_FALSE(ModifierCodeArticle(QStringLiteral("THE")));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ARTICLES WHERE ART_CODE = 'THE'")).toInt(), 1);
}

TEST_F(Dialogues, ThePictureFileNameIsRequiredAndTrimmed)
{
    // The name is passed by reference: written when the dialog is accepted, left alone when it is
    // rejected.
    QString nom = QStringLiteral("inchangé");
    OnNextModal([](QWidget* dialogue) {
        auto* edit = Control<QLineEdit>(dialogue, "EdNomFichier");
        QTest::keyClicks(edit, QStringLiteral("   "));
        QTest::keyClick(edit, Qt::Key_Return);
        edit->clear();
        // Typed key by key, so the box's own limits on input apply: of the ten characters typed,
        // the first seven remain.
        QTest::keyClicks(edit, QStringLiteral(" velo1.jpg"));
        EXPECT_EQ(edit->text(), QStringLiteral(" velo1."));
        // The blanks on both sides must be gone from the name handed back, which is checked after
        // the dialog closes.
        edit->setText(QStringLiteral(" velo1 "));
        Control<QPushButton>(dialogue, "BtnOui")->click();
    });
    EXPECT_TRUE(SaisieNomFichierImage(nom));
    EXPECT_EQ(nom, QStringLiteral("velo1"));
    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{QStringLiteral("Le nom du fichier est obligatoire")});

    OnNextModal([](QWidget* dialogue) { qobject_cast<QDialog*>(dialogue)->reject(); });
    EXPECT_FALSE(SaisieNomFichierImage(nom));
    EXPECT_EQ(nom, QStringLiteral("velo1"));
}

TEST_F(Dialogues, TheLogIsShownReadOnly)
{
    const QString chemin = home.path() + QStringLiteral("/import.log");
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    QString texte;
    // Accented text with Windows line ends, written as ANSI bytes, so the viewer has to decode the
    // file correctly to show "créé".
    for (int i = 1; i <= 3000; ++i)
        texte += QStringLiteral("Ligne %1 : article créé\r\n").arg(i);
    fichier.write(VersAnsi(texte));
    fichier.close();

    FrmMemoImport = new TFrmMemoImport(nullptr, chemin, QStringLiteral("Résultat de l'exportation des articles/prestations"));
    // The QPointer becomes null when the window object is really destroyed, which the global
    // pointer alone could not prove.
    const QPointer<TFrmMemoImport> fenetre(FrmMemoImport);
    OnNextModal([](QWidget* dialogue) {
        auto* memo = Control<QPlainTextEdit>(dialogue, "AdvMemo");
        EXPECT_TRUE(memo->isReadOnly());
        // The 3000 lines each end with a line break, so an empty block follows the last one.
        EXPECT_EQ(memo->document()->blockCount(), 3001);
        EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("Ligne 1 : article créé\n")));
        // A long log opens at its top, not at its end.
        EXPECT_EQ(memo->textCursor().position(), 0);
        EXPECT_EQ(dialogue->windowTitle(), QStringLiteral("Résultat de l'exportation des articles/prestations"));
        QTest::keyClick(memo, Qt::Key_Escape);
    });
    FrmMemoImport->exec();
    // Deferred deletions wait for an event loop, and none is running here once exec() has
    // returned, so they are delivered by hand before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenetre.isNull());
    EXPECT_EQ(FrmMemoImport, nullptr);
}

TEST_F(Dialogues, TheActivityCodeIsChosenAmongThoseOfItsNature)
{
    // An activity of another nature, which the list must leave out: two rows are expected from the
    // three inserted.
    sql(QStringLiteral("INSERT INTO SAP_ACTIVITES (CODE_REF_NATURE, ACTIVITE) "
                       "VALUES ('10', 'A10')"));
    sql(QStringLiteral("INSERT INTO SAP_ACTIVITES (CODE_REF_NATURE, ACTIVITE) "
                       "VALUES ('20', 'A21')"));
    sql(QStringLiteral("INSERT INTO SAP_ACTIVITES (CODE_REF_NATURE, ACTIVITE) "
                       "VALUES ('20', 'A22')"));
    // Both are passed by reference; the nature goes in as the filter and the chosen activity comes
    // back.
    QString nature = QStringLiteral("20"), activite;
    OnNextModal([](QWidget* dialogue) {
        auto* grille = Control<QTableView>(dialogue, "DbgActivites");
        EXPECT_EQ(grille->model()->rowCount(), 2);
        // Index 1 is the second row, A22, so taking the first row by default would not pass.
        grille->setCurrentIndex(grille->model()->index(1, 0));
        Control<QPushButton>(dialogue, "BtnValider")->click();
    });
    EXPECT_TRUE(ChoisirCodeActiviteSAP(nature, activite, 1));
    EXPECT_EQ(nature, QStringLiteral("20"));
    EXPECT_EQ(activite, QStringLiteral("A22"));

    // Cancelling is reported by a false result, even though a nature and an activity are already
    // filled in.
    OnNextModal([](QWidget* dialogue) { Control<QPushButton>(dialogue, "BtnAnnuler")->click(); });
    EXPECT_FALSE(ChoisirCodeActiviteSAP(nature, activite, 0));
}

} // namespace
