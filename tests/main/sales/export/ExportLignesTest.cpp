// The export of the listed documents' lines from the documents list's menu, on a real database: the
// workbook read back by openpyxl, the log of the run, the scope asked, the wait window and the
// failures that leave no workbook in place.
#include "SaisieFixture.h"

#include "Classeur.h"
#include "FAttenteFactures.h"
#include "Horloge.h"
#include "UClassesParam.h"
#include "Windows1252.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>

#include <optional>

namespace {

// The rule that frames the log: ExecutionExport puts it before and after both the start line and
// the end line, so one run holds four of them. The log comparison is exact, so 74 or 76 dashes
// would fail it.
const QString TiretsExport(75, QLatin1Char('-'));
// A default QJsonValue is null, and Json() writes it as null. That is how an empty cell is
// expected back from the workbook, and it differs from both an empty text and a zero.
const QJsonValue Vide;
// The export folder after an export at 09:05:07 on 3 January 2024.
const QStringList Fichiers{QStringLiteral("export_lignes-20240103-0905 7.xlsx"), QStringLiteral("log_export_lignes-20240103-0905 7.log")};

// Fixture of the export tests. A test stores documents, opens the list, calls exporter() and then
// reads back the folder, the workbook and the log. The clock stands still, so file names and log
// times can be written as constants, and a second export in the same test meets the files of the
// first.
struct Export : Saisie {
    QString dossier;

    void SetUp() override
    {
        Saisie::SetUp();
        // A fatal failure in the base SetUp leaves that function only. Without this test the rest
        // would run on a fixture that may be half built.
        if (HasFatalFailure())
            return;
        HorlogeProgramme = [] { return QDateTime(QDate(2024, 1, 3), QTime(9, 5, 7)); };
        // Missing until an export makes it.
        dossier = home.path() + QStringLiteral("/Exports Excel/");
        // classeur() and log() append the file name directly to this path, so it has to keep its
        // final slash.
        Chemins->SetChemExportXls(dossier);
    }
    // The name pads the seconds with a space where the log pads them with a zero: 09:05:07 gives
    // "0905 7" here and "09:05:07" in the log's text. Fichiers repeats both names and has to
    // change with these two methods.
    QString classeur() const { return dossier + QStringLiteral("export_lignes-20240103-0905 7.xlsx"); }
    QString log() const { return dossier + QStringLiteral("log_export_lignes-20240103-0905 7.log"); }
    // What the folder holds, hidden files included.
    QStringList fichiers() const { return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name); }

    // The stored line's article, plain-text designation and unit.
    void detailler(const QString& Num, int Ligne, const QString& Article, const QString& Texte, const QString& Unite)
    {
        // Writes straight to the table, so a list already open has to be filtered again to show
        // the change. A line is found by its document number and line number together. Lines left
        // out of such a call keep these three columns empty in the workbook.
        sql(QStringLiteral(
                "UPDATE LIGNE_DF SET ART_CODE = :CODE, ART_DESIGNATION_TXT = :TEXTE, UNITE = :UNITE WHERE DF_NUM = :NUM AND DF_LIG = :LIG"),
            {{QStringLiteral("CODE"), Article}, {QStringLiteral("TEXTE"), Texte}, {QStringLiteral("UNITE"), Unite}, {QStringLiteral("NUM"), Num},
                {QStringLiteral("LIG"), Ligne}});
    }
    // The list's menu item, as the user picks it from the grid's pop-up menu, with that answer to
    // the scope question (0 every document, 1 the current one, 2 none), or none when no question
    // is to come.
    void exporter(std::optional<int> Portee)
    {
        // The answer is queued before clear(), as are those a test gives before calling
        // exporter(). This works because clear() forgets the recorded messages but keeps the
        // queued answers, so the counts made afterwards concern this export alone.
        if (Portee)
            messages.answer3Btn(*Portee);
        messages.clear();
        // trigger() comes back once the export is over, modal windows included. Answers and modal
        // handlers must therefore be in place before this line, and the assertions can follow it
        // directly.
        Control<QAction>(liste.get(), QStringLiteral("MenuItem5"))->trigger();
    }
    std::vector<ScriptedMessages::Call> appels(ScriptedMessages::Kind Genre) const { return messages.callsOf(Genre); }
};

// A row as JSON, so that a number and its text differ when compared.
std::string Json(const QJsonValue& Valeur)
{
    // A JSON document needs an array or an object at its top, hence toArray(). A value that is not
    // an array becomes an empty one and shows as [], which fails the comparison instead of
    // stopping the test. The number 2 is written 2 and the text "2" keeps its quotes.
    return QJsonDocument(Valeur.toArray()).toJson(QJsonDocument::Compact).toStdString();
}

// Lines joined, so that a failure shows them as text.
std::string EnTexte(const QStringList& Lignes)
{
    return Lignes.join(u'\n').toStdString();
}

QStringList Lignes(QString Texte)
{
    // Removing the carriage returns makes the file's text and the text shown in the window
    // comparable. A final line break leaves one empty element, which is dropped: "a\r\nb\r\n"
    // gives a and b. Just one is dropped, so an extra blank line at the end still shows as a
    // difference.
    QStringList lignes = Texte.remove(u'\r').split(u'\n');
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    return lignes;
}

QStringList LignesDuLog(const QString& Fichier)
{
    QFile f(Fichier);
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. If the file does not
    // open, nothing is read, the list is empty and the caller's comparison fails as well.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Fichier.toStdString();
    return Lignes(DepuisAnsi(f.readAll()));
}

QStringList ExecutionExport(int Documents)
{
    // The nine lines of one run. Start and end carry the same time because the clock is fixed, and
    // the number of documents is the one variable part. The start line ends with a space, which
    // the exact comparison requires. Two runs in the same log are expected as two of these lists
    // joined.
    return {TiretsExport, QStringLiteral("03/01/2024 09:05:07 DEBUT DU TRAITEMENT D'EXPORT DES LIGNES "), TiretsExport, QString(),
        QStringLiteral("Nombre de documents exportés         : %1").arg(Documents), QString(), TiretsExport,
        QStringLiteral("03/01/2024 09:05:07 FIN DU TRAITEMENT D'EXPORT DES LIGNES FACTURES"), TiretsExport};
}

// First row of the workbook and order of its twelve columns. The tests that read single cells
// count on it: index 0 is the document number and index 1 the line number.
const QJsonArray Entetes{"N° Facture", "N° ligne", "Article/Prestation", "Désignation", "Biens/Services", "Quantité", "Unité", "Prix Unitaire",
    "Total Brut", "Type Remise", "Remise", "Montant ligne"};

TFrmAttenteFactures* FenetreAttente()
{
    // Top-level widgets include the hidden ones, so a null result means that the window has been
    // destroyed and not just hidden. That is why the test of the log checks its visibility
    // separately.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* attente = qobject_cast<TFrmAttenteFactures*>(w))
            return attente;
    return nullptr;
}

TEST_F(Export, OneDocumentOfThreeLinesGivesTheHeadingsAndOneRowPerLineAsNumbersAndTexts)
{
    // 100 at 0.57 is 56.99999999999999 in a double: the workbook holds the 57 a reader expects.
    document(QStringLiteral("FA-0001"), QStringLiteral("FA"),
        {{2, 10, 12, "03", "A", 0}, {100, 0.475, 0.57, "03", "M", 5}, {1.5, 8.33, 10, "03", "P", 10}});
    detailler(QStringLiteral("FA-0001"), 1, QStringLiteral("ART1"), QStringLiteral("Pose de carrelage"), QStringLiteral("m2"));
    ouvrir(QStringLiteral("FA"));
    const auto* menu = Control<QMenu>(liste.get(), QStringLiteral("PopupMenu2"));
    ASSERT_NE(menu, nullptr);
    // ASSERT, since the next lines read the first action and would run past the end of an empty
    // menu.
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->objectName(), QStringLiteral("MenuItem5"));
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Exporter sous Excel les lignes du document"));
    EXPECT_EQ(liste->Grille->contextMenuPolicy(), Qt::CustomContextMenu);

    exporter(0);

    EXPECT_TRUE(appels(ScriptedMessages::Kind::Erreur).empty()) << messages.textsOf(ScriptedMessages::Kind::Erreur).join(u'\n').toStdString();
    EXPECT_EQ(EnTexte(fichiers()), EnTexte(Fichiers));
    const QJsonArray lu = LuParOpenpyxl(classeur());
    ASSERT_EQ(lu.size(), 4);
    EXPECT_EQ(Json(lu[0]), Json(Entetes));
    // The unit price is the stored line's third value, 12, and not the second, 10, hence a gross
    // total of 2 x 12 = 24. The discount kinds A, M and P of the three lines come out as "Aucune",
    // "En €" and "En %". The last two lines got no details, so their article, designation and unit
    // are null.
    EXPECT_EQ(Json(lu[1]), Json(QJsonArray{"FA-0001", 1, "ART1", "Pose de carrelage", "Services", 2, "m2", 12, 24, "Aucune", 0, 24}));
    EXPECT_EQ(Json(lu[2]), Json(QJsonArray{"FA-0001", 2, Vide, Vide, "Services", 100, Vide, 0.57, 57, "En €", 5, 57}));
    EXPECT_EQ(Json(lu[3]), Json(QJsonArray{"FA-0001", 3, Vide, Vide, "Services", 1.5, Vide, 10, 15, "En %", 10, 15}));
}

TEST_F(Export, TheRunIsLoggedShownAndTheFolderGiven)
{
    document(QStringLiteral("FA-0001"), QStringLiteral("FA"), {{1, 10, 12}, {2, 10, 12}, {3, 10, 12}});
    ouvrir(QStringLiteral("FA"));
    liste->show();
    liste->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(liste.get()));
    messages.answer(true);
    bool vu = false;
    // Registered before the export, because the log window opens while trigger() is still running.
    // vu proves that the handler ran: without it, a window that did not open would skip these
    // checks silently.
    OnNextModal(QStringLiteral("FrmMemoImport"), [&](QWidget* w) {
        vu = true;
        EXPECT_EQ(w->parentWidget(), liste.get());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Résultat de l'exportation"));
        EXPECT_EQ(EnTexte(Lignes(Control<QPlainTextEdit>(w, QStringLiteral("AdvMemo"))->toPlainText())), EnTexte(ExecutionExport(1)));
        // The wait window stays up over its finished count until the log is closed.
        TFrmAttenteFactures* attente = FenetreAttente();
        // EXPECT followed by a test for null, not ASSERT: ASSERT would return from the handler
        // before w->close(), and the modal log window would stay open with the export waiting
        // behind it.
        EXPECT_NE(attente, nullptr);
        if (attente != nullptr) {
            EXPECT_TRUE(attente->isVisible());
            // Nothing else takes the user's input while the documents are read.
            EXPECT_EQ(attente->windowModality(), Qt::ApplicationModal);
            // The bar counts in percent while the labels count documents: one document out of one
            // gives 100 beside "1" and "1".
            EXPECT_EQ(attente->PBCalcul->value(), 100);
            EXPECT_EQ(attente->LblAvancement->text().trimmed(), QStringLiteral("1"));
            EXPECT_EQ(attente->LblTotal->text().trimmed(), QStringLiteral("1"));
        }
        w->close();
    });

    exporter(0);

    EXPECT_TRUE(vu);
    EXPECT_EQ(FenetreAttente(), nullptr);
    EXPECT_EQ(EnTexte(LignesDuLog(log())), EnTexte(ExecutionExport(1)));
    const auto question = appels(ScriptedMessages::Kind::InfoAsk3Btn);
    ASSERT_EQ(question.size(), 1u);
    EXPECT_EQ(question[0].texts,
        QStringList({QStringLiteral("Voulez-vous exporter toutes les lignes de toutes les factures ou de la facture "
                                    "sélectionnée dans le tableau ?"),
            QString(), QStringLiteral("Toutes"), QStringLiteral("Sélectionnée")}));
    const auto fin = appels(ScriptedMessages::Kind::InfoAsk);
    ASSERT_EQ(fin.size(), 1u);
    EXPECT_EQ(fin[0].texts.mid(0, 2),
        QStringList({QStringLiteral("Traitement Terminé avec succès"),
            QStringLiteral("Cliquez sur Oui pour visualiser le résultat du traitement d'exportation")}));
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Info),
        QStringList({QStringLiteral("Votre fichier Excel a été exporté dans le répertoire : ") + dossier}));
    EXPECT_TRUE(appels(ScriptedMessages::Kind::Erreur).empty());
}

TEST_F(Export, EveryListedDocumentInTheListsOrderAndOneWithoutLinesCountsWithoutARow)
{
    document(QStringLiteral("FA-0001"), QStringLiteral("FA"), {{1, 10, 12}, {2, 10, 12}});
    document(QStringLiteral("FA-0002"), QStringLiteral("FA"), {});
    document(QStringLiteral("FA-0003"), QStringLiteral("FA"), {{4, 10, 12}});
    ouvrir(QStringLiteral("FA"));
    // The current document is neither the first nor the last of the list, so the final check can
    // tell a restored position from a cursor left at either end.
    ASSERT_TRUE(liste->Module->TblFactures.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-0002")));

    exporter(0);

    QStringList lignes;
    for (const QJsonValue& r : LuParOpenpyxl(classeur()))
        lignes << r.toArray()[0].toString() + QLatin1Char('/') + QString::number(r.toArray()[1].toDouble());
    // mid(1) skips the heading row, whose text cells would read "N° Facture/0". The list runs from
    // the highest number down, so FA-0003 comes before FA-0001. FA-0002 adds no row but is counted
    // among the 3 documents of the log.
    EXPECT_EQ(EnTexte(lignes.mid(1)), EnTexte({QStringLiteral("FA-0003/1"), QStringLiteral("FA-0001/1"), QStringLiteral("FA-0001/2")}));
    EXPECT_EQ(EnTexte(LignesDuLog(log())), EnTexte(ExecutionExport(3)));
    // The list stays on the document it showed.
    EXPECT_EQ(liste->Module->TblFactures.FieldByName(QStringLiteral("DF_NUM")).AsString(), QStringLiteral("FA-0002"));
}

TEST_F(Export, TheSelectedAnswerExportsTheCurrentDocumentAlone)
{
    document(QStringLiteral("FA-0001"), QStringLiteral("FA"), {{1, 10, 12}, {2, 10, 12}});
    document(QStringLiteral("FA-0002"), QStringLiteral("FA"), {{4, 10, 12}});
    ouvrir(QStringLiteral("FA"));
    // FA-0002 stands first in the list, so rows of FA-0001 show that the export took the current
    // document. Three rows are expected: the headings and its two lines.
    ASSERT_TRUE(liste->Module->TblFactures.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-0001")));

    exporter(1);

    const QJsonArray lu = LuParOpenpyxl(classeur());
    ASSERT_EQ(lu.size(), 3);
    EXPECT_EQ(lu[1].toArray()[0].toString(), QStringLiteral("FA-0001"));
    EXPECT_EQ(lu[2].toArray()[0].toString(), QStringLiteral("FA-0001"));
    EXPECT_EQ(EnTexte(LignesDuLog(log())), EnTexte(ExecutionExport(1)));
}

TEST_F(Export, AbandonAndAnEmptyListWriteNothing)
{
    ouvrir(QStringLiteral("FA"));
    exporter(std::nullopt);
    EXPECT_EQ(messages.textsOf(ScriptedMessages::Kind::Erreur), QStringList({QStringLiteral("Aucune ligne à exporter")}));
    EXPECT_TRUE(appels(ScriptedMessages::Kind::InfoAsk3Btn).empty());
    EXPECT_FALSE(QDir(dossier).exists());

    document(QStringLiteral("FA-0001"), QStringLiteral("FA"), {{1, 10, 12}});
    // The document was stored after the list had been opened, so the list has to read the database
    // again before there is something to export. The question is then the single message of the
    // run, and the folder is still not created.
    liste->Filtrer();
    exporter(2);
    EXPECT_EQ(appels(ScriptedMessages::Kind::InfoAsk3Btn).size(), 1u);
    EXPECT_EQ(messages.calls().size(), 1u);
    EXPECT_FALSE(QDir(dossier).exists());
}

TEST_F(Export, TheQuestionNamesTheKindOfTheList)
{
    const std::pair<const char*, const char*> cas[] = {
        {"DV", "Voulez-vous exporter toutes les lignes de tous les devis ou du devis sélectionné dans le tableau ?"},
        {"BC", "Voulez-vous exporter toutes les lignes de tous les bons de commande ou du bon de commande sélectionné dans le tableau ?"},
        {"FA", "Voulez-vous exporter toutes les lignes de toutes les factures ou de la facture sélectionnée dans le tableau ?"},
        {"AV", "Voulez-vous exporter toutes les lignes de tous les avoirs ou de l'avoir sélectionné dans le tableau ?"},
    };
    for (const auto& [type, question] : cas) {
        const QString genre = QString::fromLatin1(type);
        document(genre + QStringLiteral("-0001"), genre, {{1, 10, 12}});
        liste.reset();
        ouvrir(genre);
        exporter(2);
        const auto appel = appels(ScriptedMessages::Kind::InfoAsk3Btn);
        ASSERT_EQ(appel.size(), 1u) << type;
        EXPECT_EQ(appel[0].texts[0], QString::fromUtf8(question)) << type;
    }
}

TEST_F(Export, AnExportInTheSameSecondReplacesTheWorkbookAndAppendsToTheLog)
{
    document(QStringLiteral("FA-0001"), QStringLiteral("FA"), {{1, 10, 12}, {2, 10, 12}});
    ouvrir(QStringLiteral("FA"));
    exporter(0);
    // Deleted in the database while the list stays open: the second export has to read the lines
    // afresh. The workbook goes from three rows to two, whereas one added to or left alone would
    // still have three. The log grows to two full runs.
    sql(QStringLiteral("DELETE FROM LIGNE_DF WHERE DF_NUM = 'FA-0001' AND DF_LIG = 2"));

    exporter(0);

    EXPECT_EQ(LuParOpenpyxl(classeur()).size(), 2);
    EXPECT_EQ(EnTexte(LignesDuLog(log())), EnTexte(ExecutionExport(1) + ExecutionExport(1)));
}

TEST_F(Export, AFailureMidwayLeavesTheEarlierWorkbookAndClosesTheLogWithTheCountReached)
{
    document(QStringLiteral("FA-0001"), QStringLiteral("FA"), {{1, 10, 12}});
    document(QStringLiteral("FA-0003"), QStringLiteral("FA"), {{3, 10, 12}});
    ouvrir(QStringLiteral("FA"));
    exporter(0);
    // A cell takes no more than 32,767 characters: the second document of the list cannot go.
    document(QStringLiteral("FA-0002"), QStringLiteral("FA"), {{2, 10, 12}});
    // The list order is FA-0003, FA-0002, FA-0001. The second run writes FA-0003, then stops on
    // the 40,000 characters of FA-0002, so its log closes on a count of 1. The workbook keeps the
    // three rows of the first run: headings, FA-0003 and FA-0001.
    detailler(QStringLiteral("FA-0002"), 1, QStringLiteral("ART2"), QString(40000, QLatin1Char('x')), QStringLiteral("U"));
    liste->Filtrer();
    ASSERT_TRUE(liste->Module->TblFactures.Locate(QStringLiteral("DF_NUM"), QStringLiteral("FA-0001")));

    exporter(0);

    const QStringList erreurs = messages.textsOf(ScriptedMessages::Kind::Erreur);
    ASSERT_EQ(erreurs.size(), 1);
    EXPECT_TRUE(erreurs[0].startsWith(QStringLiteral("Erreur d'entrée-sortie sur le fichier ") + classeur())) << erreurs[0].toStdString();
    EXPECT_TRUE(erreurs[0].endsWith(QStringLiteral("un texte dépasse les 32 767 caractères qu'une cellule peut recevoir")))
        << erreurs[0].toStdString();
    EXPECT_TRUE(appels(ScriptedMessages::Kind::InfoAsk).empty());
    EXPECT_TRUE(appels(ScriptedMessages::Kind::Info).empty());
    EXPECT_EQ(FenetreAttente(), nullptr);
    EXPECT_EQ(EnTexte(fichiers()), EnTexte(Fichiers));
    EXPECT_EQ(LuParOpenpyxl(classeur()).size(), 3);
    EXPECT_EQ(EnTexte(LignesDuLog(log())), EnTexte(ExecutionExport(2) + ExecutionExport(1)));
    EXPECT_EQ(liste->Module->TblFactures.FieldByName(QStringLiteral("DF_NUM")).AsString(), QStringLiteral("FA-0001"));
}

TEST_F(Export, AWorkbookThatCannotTakeItsPlaceIsReportedAndLeavesNoWorkingFile)
{
    document(QStringLiteral("FA-0001"), QStringLiteral("FA"), {{1, 10, 12}});
    // A folder takes the workbook's name, so the finished file cannot be put there. mkpath also
    // creates the export folder itself. The two expected names are still found afterwards, the
    // first being this folder, and a working file left behind would add a third. The log counts 1
    // because the document had been read before the failure.
    ASSERT_TRUE(QDir().mkpath(classeur()));
    ouvrir(QStringLiteral("FA"));

    exporter(0);

    const QStringList erreurs = messages.textsOf(ScriptedMessages::Kind::Erreur);
    ASSERT_EQ(erreurs.size(), 1);
    EXPECT_TRUE(erreurs[0].startsWith(QStringLiteral("Erreur d'entrée-sortie sur le fichier ") + classeur())) << erreurs[0].toStdString();
    EXPECT_TRUE(appels(ScriptedMessages::Kind::Info).empty());
    EXPECT_EQ(EnTexte(fichiers()), EnTexte(Fichiers));
    EXPECT_TRUE(QFileInfo(classeur()).isDir());
    EXPECT_EQ(EnTexte(LignesDuLog(log())), EnTexte(ExecutionExport(1)));
}

} // namespace
