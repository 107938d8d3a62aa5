// The article import on workbooks written by xlwt and openpyxl: the row checks with their log
// lines, the mapping checks, the rows written by IMPORT_PRODUITS, one transaction each.

#include "ArticlesFixture.h"
#include "Classeur.h"
#include "FArticles.h"
#include "FImpDataArticles.h"
#include "Horloge.h"
#include "ImportArticles.h"
#include "LectureClasseur.h"
#include "ModalDriver.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QSpinBox>
#include <QTextStream>

namespace {

using Kind = ScriptedMessages::Kind;

// The view of a run without the window: the counters last shown and the log offered.
struct VueImportEnregistree : TVueImportArticles {
    // The whole sequence is kept, so a test can check that the progress ends at 100.
    void Avancer(int Pourcent) override { Pourcents << Pourcent; }
    // Each call replaces the previous one: after a run, these hold the counters the user would
    // last have seen.
    void Compter(const TCompteursImport& Compteurs, int Total) override
    {
        Derniers = Compteurs;
        TotalMontre = Total;
    }
    void MontrerLog(const QString& Log) override { LogMontre = Log; }
    QList<int> Pourcents;
    TCompteursImport Derniers;
    // -1 tells a total that was not shown from a file of zero rows.
    int TotalMontre = -1;
    QString LogMontre;
};

// The columns of the sheets below, from 1.
enum ColonneImport { Code = 1, Libelle, Type, Fabrication, Fournisseur, Stock, Quantite, Prix, TVA, Famille, SousFamille, Tarif };

// Runs the article import on sheets built in the test and compares the log, the counters and the
// tables with what the rows should give. importer writes the rows to a workbook in the test's
// home, reads its first sheet back and hands it to ImporterArticles with a column mapping and the
// recording view; log and erreurs then read the file the run left. SetUp adds the suppliers and
// families that the rows refer to, and fixes the program clock so that the name and the times of
// the log are known beforehand.
struct ImportArticles : ArticlesFixture {
    void SetUp() override
    {
        ArticlesFixture::SetUp();
        // A fatal failure in the base SetUp leaves only that method, so it is checked here before
        // any SQL is sent.
        if (HasFatalFailure())
            return;
        // The log takes its name and its times from this clock: 12 May of the test year at
        // 09:05:07.
        HorlogeProgramme = [] { return QDateTime(QDate(AnneeExercice, 5, 12), QTime(9, 5, 7)); };
        // The data serves the refusals as well as the good rows: two suppliers share the name
        // Martin, so that name is ambiguous, and FER has no sub-family, so the pair FER/CHENE does
        // not exist.
        const char* const lignes[] = {"INSERT INTO FOURNISSEUR (FOU_CODE, FOU_RAISOC) VALUES ('0000012', 'Dupont')",
            "INSERT INTO FOURNISSEUR (FOU_CODE, FOU_RAISOC) VALUES ('0000013', 'Martin')",
            "INSERT INTO FOURNISSEUR (FOU_CODE, FOU_RAISOC) VALUES ('0000014', 'Martin')",
            "INSERT INTO FAMILLE (CODE_FAMILLE, LIB_FAM) VALUES ('BOIS', 'Bois')",
            "INSERT INTO FAMILLE (CODE_FAMILLE, LIB_FAM) VALUES ('FER', 'Fer')",
            "INSERT INTO SOUS_FAMILLE (CODE_FAMILLE, CODE_SOUS_FAMILLE, LIB_SOUS_FAM) VALUES ('BOIS', 'CHENE', 'Chene')"};
        for (const char* ligne : lignes)
            sql(QString::fromLatin1(ligne));
    }
    void TearDown() override
    {
        // The clock is global to the program; it is released here so that later tests do not run
        // at the fixed time.
        HorlogeProgramme = nullptr;
        ArticlesFixture::TearDown();
    }

    // Every column of the sheets mapped; goods made by the company's hands.
    static TCorrespondanceImport complete()
    {
        // The purchase price and the unit are not mapped here; the tests that need them add a
        // thirteenth column.
        TCorrespondanceImport c;
        c.ArtCode = Code;
        c.Descr = Libelle;
        c.TypeArt = Type;
        c.ProduitsFF = Fabrication;
        c.FouCode = Fournisseur;
        c.GestionStock = Stock;
        c.QuantiteStock = Quantite;
        c.PrixVente = Prix;
        c.TauxTVAVente = TVA;
        c.Famille = Famille;
        c.SousFamille = SousFamille;
        c.LibTarif = Tarif;
        // The first row is taken as titles, so the first article is on row 2 of the sheet, the
        // number the log gives it.
        c.Entete = true;
        return c;
    }
    // A good row of the sheets, with the changes given.
    static QJsonArray ligne(const QString& CodeArticle, std::initializer_list<std::pair<int, QJsonValue>> Changes = {})
    {
        // The supplier is given as "12" and must be recognised as the stored code 0000012. The
        // quantity of 0 opens no stock unless a test changes it.
        QJsonArray l{CodeArticle, QStringLiteral("Table en chêne"), QStringLiteral("Biens"), QStringLiteral("Finis"), QStringLiteral("12"),
            QStringLiteral("Oui"), 0, 150.5, 20, QStringLiteral("BOIS"), QStringLiteral("CHENE"), QStringLiteral("Tarif normal")};
        // The enum counts columns from 1 and the array from 0: TVA is 9, so a change to it
        // replaces l[8], the 20 of the good row.
        for (const auto& [colonne, valeur] : Changes)
            l[colonne - 1] = valeur;
        return l;
    }
    static QJsonArray entete()
    {
        return {QStringLiteral("Code"), QStringLiteral("Libellé"), QStringLiteral("Type"), QStringLiteral("Fabrication"),
            QStringLiteral("Fournisseur"), QStringLiteral("Stock"), QStringLiteral("Quantité"), QStringLiteral("Prix"), QStringLiteral("TVA"),
            QStringLiteral("Famille"), QStringLiteral("Sous-famille"), QStringLiteral("Tarif")};
    }
    TFeuilleLue feuille(const QJsonArray& Lignes, const QString& Nom = QStringLiteral("articles.xlsx"))
    {
        // The extension in Nom picks the workbook format, which lets one test write the same rows
        // as .xls and as .xlsx.
        const QString fichier = home.path() + QLatin1Char('/') + Nom;
        EXPECT_TRUE(ClasseurEcrit(fichier, Lignes));
        std::optional<TFeuilleLue> lue = LirePremiereFeuille(fichier);
        EXPECT_TRUE(lue.has_value());
        // A sheet that cannot be read has already been recorded as a failure; an empty one is
        // returned so that the test goes on without reading an empty optional.
        return lue.value_or(TFeuilleLue());
    }
    TCompteursImport importer(const QJsonArray& Lignes, const TCorrespondanceImport& C = complete())
    {
        // The view is a member, so the test can look at what was last shown once the run is over.
        return ImporterArticles(feuille(Lignes), C, vue);
    }
    // The log of the run, made at the program clock's moment.
    QStringList log() const
    {
        // The hour and minutes have two digits, but the seconds are padded with a space: 09:05:07
        // becomes "0905 7".
        QFile fichier(home.path() + QStringLiteral("/BRENVO-Zozuv-Oridurud/log_import_articles-%1%2-0905 7.log").arg(AnneeExercice).arg("0512"));
        // Without a log the list is empty, which the window tests use to show that no run has
        // started.
        if (!fichier.open(QIODevice::ReadOnly))
            return {};
        // The log is written with one byte per character and CRLF line ends; read as UTF-8, its
        // accents would not match the expected texts.
        return QString::fromLatin1(fichier.readAll()).split(QStringLiteral("\r\n"));
    }
    // The log has two kinds of error line: "Erreur ligne" for a value refused by the checks, and
    // "Une erreur" for a row that failed while being written.
    QStringList erreurs() const { return log().filter(QRegularExpression(QStringLiteral("^(Erreur ligne|Une erreur)"))); }
    int articles(const QString& CodeArticle)
    {
        return valeur(QStringLiteral("SELECT COUNT(*) FROM ARTICLES WHERE ART_CODE = :C"), {{QStringLiteral("C"), CodeArticle}}).toInt();
    }

    VueImportEnregistree vue;
};

// Ends the lines of the checks; the errors met while writing a row do not carry it.
const QString Fin = QStringLiteral(" - Importation de cette ligne impossible");

TEST_F(ImportArticles, EachBadValueIsLoggedWithItsRowAndNothingOfThatRowIsWritten)
{
    struct Cas {
        int Colonne;
        QJsonValue Valeur;
        QString Texte;
        // A refused family leaves the row without one: its sub-family would be refused too.
        bool SansSousFamille = false;
    };
    // The order matters, since the place of a case gives its row number in the log. The first
    // reference has 16 letters, one more than the limit; the good row added after the cases has
    // exactly 15.
    const Cas cas[] = {
        {Code, QStringLiteral("ABCDEFGHIJKLMNOP"),
            QStringLiteral(" La longeur de la référence Articles/Prestations ABCDEFGHIJKLMNOP ne peut être supérieure à 15 caractères")},
        // A row without a reference would make an article without a code.
        {Code, QStringLiteral(""), QStringLiteral(" La référence Articles/Prestations n'est pas renseignée")},
        {Type, QStringLiteral("biens"), QStringLiteral(" La valeur du type de produit doit être Biens ou Services")},
        {Fabrication, QStringLiteral("Finie"), QStringLiteral(" La valeur du type de produit doit être Finis ou Fabriqués")},
        {Prix, QStringLiteral("abc"), QStringLiteral(" La valeur du prix de vente (valeur numérique attendue) est incorrecte")},
        {Fournisseur, QStringLiteral("Durand"),
            QStringLiteral(" Le fournisseur présent dans le fichier Excel est inconnu de Ombrix Zozuv-Oridurud TVA, veuillez créer vos "
                           "fournisseurs avant de lancer l'import")},
        {Fournisseur, QStringLiteral("Martin"),
            QStringLiteral(" Plusieurs fournisseurs avec cette valeur sont connus de Ombrix Zozuv-Oridurud TVA, veuillez saisir dans le fichier "
                           "Excel un fournisseur unique")},
        {Stock, QStringLiteral("peut-être"), QStringLiteral(" Valeur incorrecte pour la colonne Gestion de stock. Valeur attendue : Oui ou Non")},
        {Famille, QStringLiteral("MEUBLES8"), QStringLiteral(" La longueur du code famille est supérieur à 7 caractères"), true},
        {Famille, QStringLiteral(""), QStringLiteral(" Le code famille doit être renseigné si le code sous-famille est valorisé")},
        {Famille, QStringLiteral("FER"),
            QStringLiteral(" Le couple famille/sous-famille n'existe pas, veuillez créer les codes dans l'application avant l'importation des "
                           "articles attachés à cette famille")},
        {TVA, QStringLiteral("19,6"), QStringLiteral(" Le taux de TVA (vente) est inconnu de l'application")},
    };
    QJsonArray lignes{entete()};
    // Each bad row gets its own code, BAD2 for the third case, so no refusal can come from a
    // repeated article. The cases on the code column use the bad value itself as the code.
    for (int i = 0; i < int(std::size(cas)); ++i)
        lignes.append(ligne(cas[i].Colonne == Code ? cas[i].Valeur.toString() : QStringLiteral("BAD%1").arg(i),
            {{cas[i].Colonne, cas[i].Valeur}, {SousFamille, cas[i].SansSousFamille ? QJsonValue() : QJsonValue(QStringLiteral("CHENE"))}}));
    // A code of exactly 15 characters passes.
    lignes.append(ligne(QStringLiteral("ABCDEFGHIJKLMNO")));

    const TCompteursImport n = importer(lignes);

    QStringList attendues;
    // Row 1 holds the titles, so case 0 is on row 2 and the twelfth case on row 13.
    for (int i = 0; i < int(std::size(cas)); ++i)
        attendues << QStringLiteral("Erreur ligne : %1").arg(i + 2) + cas[i].Texte + Fin;
    // Compared as one text, so that a failure prints the whole log with its accents readable.
    EXPECT_EQ(erreurs().join(QLatin1Char('\n')).toStdString(), attendues.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(n.Erreurs, int(std::size(cas)));
    // Refused rows count as processed: 12 bad ones and the good one make 13, of which 1 is
    // created.
    EXPECT_EQ(n.Traites, int(std::size(cas)) + 1);
    EXPECT_EQ(n.Crees, 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ARTICLES")).toInt(), 1);
    EXPECT_EQ(articles(QStringLiteral("ABCDEFGHIJKLMNO")), 1);
    // The refused rows leave no tariff either: the only one belongs to the good row.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ART_TARIF")).toInt(), 1);
    // A run with errors ends on a question that offers the log, while a clean run ends on a plain
    // information.
    EXPECT_EQ(messages.textsOf(Kind::InfoAsk), QStringList{QStringLiteral("Traitement Terminé - 12 erreurs détectées")});
}

TEST_F(ImportArticles, ARowWithTwoBadValuesWritesTwoLinesAndCountsOneProcessedRow)
{
    // The answer is queued before the run, because the question is asked before importer returns.
    messages.answer(true);
    // The checks go on after the first bad value, so both are logged. Erreurs counts the values
    // refused, here 2, and Traites the rows, here 1.
    const TCompteursImport n = importer({entete(), ligne(QStringLiteral("A1"), {{Type, QStringLiteral("Bien")}, {TVA, QStringLiteral("dix")}})});

    EXPECT_EQ(erreurs(),
        QStringList({QStringLiteral("Erreur ligne : 2 La valeur du type de produit doit être Biens ou Services") + Fin,
            QStringLiteral("Erreur ligne : 2 Le taux de TVA (vente) n'est pas un numérique") + Fin}));
    EXPECT_EQ(n.Erreurs, 2);
    EXPECT_EQ(n.Traites, 1);
    // The view must have been given the same final counters as the caller.
    EXPECT_EQ(vue.Derniers.Erreurs, 2);
    EXPECT_EQ(articles(QStringLiteral("A1")), 0);
    // Yes to the question shows the log.
    EXPECT_TRUE(vue.LogMontre.endsWith(QStringLiteral("log_import_articles-%1%2-0905 7.log").arg(AnneeExercice).arg("0512")));
}

TEST_F(ImportArticles, TheLogCountsTheDataRowsAndNumbersThemAsTheSheetDoes)
{
    // The good row comes first, on row 2, so the two errors must be numbered 3 and 4 as in the
    // sheet, and not 1 and 2.
    const TCompteursImport n = importer({entete(), ligne(QStringLiteral("A1")), ligne(QStringLiteral("A2"), {{Type, QStringLiteral("x")}}),
        ligne(QStringLiteral("A3"), {{Type, QStringLiteral("y")}})});

    const QStringList lignes = log();
    // Lines up to index 13 are read below, so a shorter log stops the test here instead of going
    // out of range.
    ASSERT_GE(lignes.size(), 14);
    EXPECT_EQ(lignes[0], QString(75, QLatin1Char('-')));
    EXPECT_EQ(lignes[1], QStringLiteral("12/05/%1 09:05:07 DEBUT DU TRAITEMENT D'IMPORT DES ARTICLES / PRESTATIONS").arg(AnneeExercice));
    EXPECT_TRUE(lignes[3].startsWith(QStringLiteral("Erreur ligne : 3 ")));
    EXPECT_TRUE(lignes[4].startsWith(QStringLiteral("Erreur ligne : 4 ")));
    // Seven lines from index 5: an empty one, the five counts and an empty one. The titles are not
    // counted, so the file holds 3 articles: 1 created and 2 refused with one error each.
    EXPECT_EQ(lignes.mid(5, 7),
        QStringList({QString(), QStringLiteral("Nombre d'articles/prestations dans le fichier : 3"),
            QStringLiteral("Nombre d'articles/prestations créés           : 1"), QStringLiteral("Nombre d'articles/prestations mis à jour      : 0"),
            QStringLiteral("Nombre d' erreurs dans le fichier importé     : 2"), QStringLiteral("Nombre d'articles/prestations traités         : 3"),
            QString()}));
    EXPECT_EQ(lignes[13], QStringLiteral("12/05/%1 09:05:07 FIN DU TRAITEMENT D'IMPORT DES ARTICLES / PRESTATIONS").arg(AnneeExercice));
    EXPECT_EQ(n.Traites, 3);
    // The total shown to the user leaves out the title row too.
    EXPECT_EQ(vue.TotalMontre, 3);
    EXPECT_EQ(vue.Pourcents.last(), 100);
}

TEST_F(ImportArticles, ValuesAreReadAsTheApplicationKnowsThem)
{
    // The values are given in the loose forms a user may type. A1 has a rate as text with a comma
    // and "Oui" between spaces; A2 has a numeric rate of 0 and "non" in lower case. Its supplier
    // is a code followed by a name, of which only the code must count, as that supplier's stored
    // name is shared with another.
    const TCompteursImport n = importer({entete(),
        ligne(QStringLiteral("A1"),
            {{TVA, QStringLiteral("5,5")}, {Stock, QStringLiteral(" Oui ")}, {Quantite, 12}, {Fabrication, QStringLiteral("Fabriqués")}}),
        ligne(QStringLiteral("A2"), {{TVA, 0}, {Stock, QStringLiteral("non")}, {Fournisseur, QStringLiteral("0000013 - autre nom")}})});

    EXPECT_EQ(n.Crees, 2);
    EXPECT_EQ(n.Erreurs, 0);
    EXPECT_EQ(messages.textsOf(Kind::Info), QStringList{QStringLiteral("Traitement Terminé avec succès")});
    // Reads one column of the article joined to its tariff. The column name is put into the text
    // because SQL parameters stand only for values; the code is passed as a parameter.
    const auto article = [&](const char* Colonne, const char* CodeArticle) {
        return valeur(
            QStringLiteral("SELECT %1 FROM ARTICLES A JOIN ART_TARIF T ON T.ART_CODE = A.ART_CODE WHERE A.ART_CODE = :C").arg(QLatin1String(Colonne)),
            {{QStringLiteral("C"), QString::fromLatin1(CodeArticle)}});
    };
    EXPECT_EQ(article("T.DF_TYPE_TVA", "A1").toString(), QStringLiteral("01"));
    EXPECT_EQ(article("T.DF_TYPE_TVA", "A2").toString(), QStringLiteral("00"));
    EXPECT_EQ(article("A.ART_GESTION_STOCK", "A1").toString(), QStringLiteral("T"));
    EXPECT_EQ(article("A.ART_GESTION_STOCK", "A2").toString(), QStringLiteral("F"));
    EXPECT_EQ(article("A.FOU_CODE", "A1").toString(), QStringLiteral("0000012"));
    EXPECT_EQ(article("A.FOU_CODE", "A2").toString(), QStringLiteral("0000013"));
    // "Fabriqués" is stored as 1 and "Finis" as 0.
    EXPECT_EQ(article("A.TYPE_BIENS", "A1").toInt(), 1);
    EXPECT_EQ(article("A.TYPE_BIENS", "A2").toInt(), 0);
    EXPECT_EQ(article("T.ART_PRIX_BRUT", "A1").toDouble(), 150.5);
    EXPECT_EQ(article("T.ART_TAR_LIB", "A1").toString(), QStringLiteral("Tarif normal"));
    // The quantity opens the stock with one movement.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM STOCK WHERE ART_CODE = 'A1'")).toInt(), 1);
    EXPECT_EQ(valeur(QStringLiteral("SELECT SUIVI_STOCK FROM STOCK WHERE ART_CODE = 'A1'")).toDouble(), 12);
    EXPECT_EQ(valeur(QStringLiteral("SELECT TYPE_MAJ FROM STOCK WHERE ART_CODE = 'A1'")).toString(), QStringLiteral("Initialisation Stock"));
    // A2 has a quantity of 0 and no stock management, so no movement is written.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM STOCK WHERE ART_CODE = 'A2'")).toInt(), 0);
}

TEST_F(ImportArticles, WithASinglePurchasePriceTheTariffCostsThePurchasePrice)
{
    TCorrespondanceImport c = complete();
    // The purchase price goes in column 13, just after the twelve of the sheets; the values
    // appended to a1 and a2 land there.
    c.ValPrixAchat = Tarif + 1;
    QJsonArray a1 = ligne(QStringLiteral("A1")), a2 = ligne(QStringLiteral("A2"));
    a1.append(8.5);
    a2.append(9);
    // The setting is read at each import, so the two articles differ only by it: with it on, A1's
    // tariff costs the purchase price of 8.5; with it off, A2 keeps its purchase price of 9 but
    // its tariff costs 0.
    ParamGeneraux->SetArtPuUnique(true);
    importer({entete(), a1}, c);
    ParamGeneraux->SetArtPuUnique(false);
    importer({entete(), a2}, c);

    const auto cout = [&](const char* Colonne, const char* Article) {
        return valeur(
            QStringLiteral("SELECT %1 FROM ARTICLES A JOIN ART_TARIF T ON T.ART_CODE = A.ART_CODE WHERE A.ART_CODE = :C").arg(QLatin1String(Colonne)),
            {{QStringLiteral("C"), QString::fromLatin1(Article)}})
            .toDouble();
    };
    EXPECT_EQ(cout("A.ART_PRIX_ACHAT", "A1"), 8.5);
    EXPECT_EQ(cout("T.PRIX_REVIENT", "A1"), 8.5);
    EXPECT_EQ(cout("A.ART_PRIX_ACHAT", "A2"), 9);
    EXPECT_EQ(cout("T.PRIX_REVIENT", "A2"), 0);
}

TEST_F(ImportArticles, RatesGiveTheirCodesAndOverseasTheirOwn)
{
    // Each line gives a rate, its code in mainland France and its code overseas. Of the rates
    // listed, only 0 and 2.1 change with the place: "00" becomes "10" and "04" becomes "14".
    const std::tuple<double, const char*, const char*> taux[] = {{0, "00", "10"}, {0.9, "05", "05"}, {2.1, "04", "14"}, {5.5, "01", "01"},
        {8.5, "13", "13"}, {10, "02", "02"}, {20, "03", "03"}, {19.6, "", ""}, {7, "", ""}};
    for (const auto& [valeurTaux, metropole, outreMer] : taux) {
        // The setting is written before each of the two calls, so a result does not depend on the
        // previous turn.
        Entreprise->SetEntDom(false);
        EXPECT_EQ(CodeTVATaux(valeurTaux), QString::fromLatin1(metropole)) << valeurTaux;
        Entreprise->SetEntDom(true);
        EXPECT_EQ(CodeTVATaux(valeurTaux), QString::fromLatin1(outreMer)) << valeurTaux;
    }
}

TEST_F(ImportArticles, AnArticleAlreadyThereIsUpdatedWithWhatTheColumnsDoNotGiveKeptAsStored)
{
    article(QStringLiteral("A1"), QStringLiteral("Ancien"), 1);
    // These values have no column in the mapping below, apart from the supplier's reference, so
    // the update must carry them over instead of clearing them.
    sql(QStringLiteral("UPDATE ARTICLES SET ART_REF_FOURNISSEUR = 'REF-9', ART_GESTION_STOCK = 'T', ART_STOCK_LIMITE = 4, UNITE = 'KG'"));
    // Built by hand and not from complete(): stock, unit, family and tariff label are left out,
    // and no title row is announced.
    TCorrespondanceImport c;
    c.ArtCode = Code;
    c.Descr = Libelle;
    c.TypeArt = Type;
    c.ProduitsFF = Fabrication;
    c.RefFournisseur = Fournisseur;
    c.PrixVente = Prix;
    c.TauxTVAVente = TVA;

    // A sheet of one row without header (an array of one array would be taken for its copy).
    QJsonArray lignes;
    lignes.append(ligne(QStringLiteral("A1"), {{Fournisseur, QStringLiteral("REF-NEUVE")}}));
    const TCompteursImport n = importer(lignes, c);

    // The code already exists, so the row counts as an update and not as a creation.
    EXPECT_EQ(n.MisAJour, 1);
    EXPECT_EQ(n.Crees, 0);
    const auto lu
        = [&](const char* Colonne) { return valeur(QStringLiteral("SELECT %1 FROM ARTICLES WHERE ART_CODE = 'A1'").arg(QLatin1String(Colonne))); };
    EXPECT_EQ(lu("ART_LIBCOURT").toString(), QStringLiteral("Table en chêne"));
    EXPECT_EQ(lu("ART_REF_FOURNISSEUR").toString(), QStringLiteral("REF-9"));
    EXPECT_EQ(lu("ART_GESTION_STOCK").toString(), QStringLiteral("T"));
    EXPECT_EQ(lu("ART_STOCK_LIMITE").toDouble(), 4);
    EXPECT_EQ(lu("UNITE").toString(), QStringLiteral("KG"));
    // Its stored tariff is the one priced.
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ART_TARIF WHERE ART_CODE = 'A1'")).toInt(), 1);
    // The mapping gives no tariff label, so the new price goes to the tariff already stored, and
    // the count above shows that no second one was added.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ART_PRIX_BRUT FROM ART_TARIF WHERE ART_CODE = 'A1'")).toDouble(), 150.5);
}

TEST_F(ImportArticles, TwoTariffsOfTheLabelLeaveTheArticleAsItWas)
{
    article(QStringLiteral("A1"), QStringLiteral("Ancien"), 2);
    // Both tariffs now carry the label of the row, so the import cannot tell which one to price.
    sql(QStringLiteral("UPDATE ART_TARIF SET ART_TAR_LIB = 'Tarif normal'"));

    // The quantity of 5 would open a stock movement; finding none afterwards shows that the whole
    // row was given up, not just its tariff.
    const TCompteursImport n = importer({entete(), ligne(QStringLiteral("A1"), {{Quantite, 5}})});

    EXPECT_EQ(erreurs(),
        QStringList{QStringLiteral("Une erreur s'est produite sur la ligne, plusieurs articles possède le même libellé de tarif, importation "
                                   "impossible, ligne : 2")});
    EXPECT_EQ(n.Erreurs, 1);
    EXPECT_EQ(n.MisAJour, 0);
    // The article's update went with the refused tariff.
    EXPECT_EQ(valeur(QStringLiteral("SELECT ART_LIBCOURT FROM ARTICLES WHERE ART_CODE = 'A1'")).toString(), QStringLiteral("Ancien"));
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM STOCK")).toInt(), 0);
}

TEST_F(ImportArticles, AFailingCallLeavesNothingOfItsRowAndTheRunGoesOn)
{
    // A unit longer than the column fails in the database, after the checks.
    TCorrespondanceImport c = complete();
    // Column 13 again, this time for the unit. Its text passes the checks, as they do not look at
    // its length, and so reaches the database.
    c.Unite = Tarif + 1;
    QJsonArray mauvaise = ligne(QStringLiteral("A1"));
    mauvaise.append(QStringLiteral("UNITE-TROP-LONGUE"));
    // The good row comes after the failing one, so its creation shows that the failure did not
    // stop the run or undo what followed.
    const TCompteursImport n = importer({entete(), mauvaise, ligne(QStringLiteral("A2"))}, c);

    // An error met while writing names the row with its number, code and label: 2, A1 and "Table
    // en chêne".
    EXPECT_EQ(erreurs(), QStringList{QStringLiteral("Une erreur s'est produite sur la ligne 2 - A1 - Table en chêne")});
    EXPECT_EQ(n.Erreurs, 1);
    EXPECT_EQ(n.Crees, 1);
    EXPECT_EQ(articles(QStringLiteral("A1")), 0);
    EXPECT_EQ(articles(QStringLiteral("A2")), 1);
}

TEST_F(ImportArticles, AnXlsAndAnXlsxOfTheSameRowsImportTheSameArticles)
{
    const QJsonArray lignes{entete(), ligne(QStringLiteral("A1"), {{Prix, 12.25}, {TVA, 5.5}}), ligne(QStringLiteral("A2"), {{Quantite, 3}})};
    // Joins the columns of an article into one text to compare them at once. In SQL a null makes
    // the whole concatenation null, so a column left unfilled cannot go unnoticed. The price is
    // cast to two decimals to have a fixed form, 12.25.
    const QString lire
        = QStringLiteral("SELECT A.ART_CODE || '|' || A.ART_LIBCOURT || '|' || A.TYPE_ART || '|' || A.FOU_CODE || '|' || "
                         "A.FAMILLE || '|' || A.SOUS_FAMILLE || '|' || T.ART_TAR_LIB || '|' || CAST(T.ART_PRIX_BRUT AS NUMERIC(18, 2)) || '|' || "
                         "T.DF_TYPE_TVA FROM ARTICLES A JOIN ART_TARIF T ON T.ART_CODE = A.ART_CODE ORDER BY 1");
    const auto lignesLues = [&] {
        QStringList lues;
        // ROWS n TO n takes a single row, as valeur reads one value. The sort on the joined text,
        // which starts with the code, puts A1 first in both runs.
        for (int i = 0; i < 2; ++i)
            lues << valeur(lire + QStringLiteral(" ROWS %1 TO %1").arg(i + 1)).toString();
        return lues;
    };
    ImporterArticles(feuille(lignes, QStringLiteral("articles.xls")), complete(), vue);
    const QStringList depuisXls = lignesLues();
    // The tables are emptied between the runs, or the second would update the articles of the
    // first instead of creating them. The rows that carry an article's code go before the article
    // itself.
    sql(QStringLiteral("DELETE FROM STOCK"));
    sql(QStringLiteral("DELETE FROM ART_TARIF"));
    sql(QStringLiteral("DELETE FROM ARTICLES"));
    ImporterArticles(feuille(lignes, QStringLiteral("articles.xlsx")), complete(), vue);

    EXPECT_EQ(lignesLues(), depuisXls);
    // The comparison above shows only that the two formats agree; this line checks what they agree
    // on. The rate of 5.5 gives the code 01.
    EXPECT_EQ(depuisXls.first(), QStringLiteral("A1|Table en chêne|Biens|0000012|BOIS|CHENE|Tarif normal|12.25|01"));
}

TEST_F(ImportArticles, TheMappingChecksStopBeforeAnythingIsWritten)
{
    // Changer spoils a good mapping, Controle is the field that must be pointed out to the user,
    // and Texte the message expected.
    struct Cas {
        std::function<void(TCorrespondanceImport&)> Changer;
        const char* Controle;
        const char* Texte;
    };
    // A column of 0 means that it is not mapped. Each case clears one required column and leaves
    // the others in place.
    const Cas cas[] = {
        {[](TCorrespondanceImport& c) { c.ArtCode = 0; }, "SEArtCode",
            "Vous devez renseigner un numéro de colonne pour la référence de vos articles/prestations, importation impossible"},
        {[](TCorrespondanceImport& c) { c.Descr = 0; }, "SEDescr",
            "Vous devez renseigner un numéro de colonne pour la description de vos articles/prestations, importation impossible"},
        {[](TCorrespondanceImport& c) { c.TypeArt = 0; }, "SETypeArt",
            "Vous devez renseigner un numéro de colonne (ou un type par défaut) pour le type de produit de vos articles/prestations, "
            "importation impossible"},
        {[](TCorrespondanceImport& c) { c.PrixVente = 0; }, "SEPrixVente",
            "Vous devez renseigner un numéro de colonne (ou un prix de vente par défaut) pour vos articles/prestations"},
        {[](TCorrespondanceImport& c) { c.TauxTVAVente = 0; }, "SETauxTVAVente",
            "Vous devez renseigner un numéro de colonne pour le taux de TVA à appliquer à vos prix de vente pour vos articles/prestations"},
    };
    for (const Cas& un : cas) {
        // Starts from a full mapping at each turn, so the message can only come from the one
        // column cleared.
        TCorrespondanceImport c = complete();
        un.Changer(c);
        QString controle;
        EXPECT_EQ(ErreurCorrespondance(c, controle), QString::fromUtf8(un.Texte));
        EXPECT_EQ(controle, QString::fromLatin1(un.Controle));
    }
    // For the type and the price a default value can replace the column: with "Services" and 10
    // given, the two missing columns are accepted.
    TCorrespondanceImport parDefaut = complete();
    parDefaut.TypeArt = 0;
    parDefaut.TypeDefaut = QStringLiteral("Services");
    parDefaut.PrixVente = 0;
    parDefaut.PrixVenteDefaut = 10;
    QString controle;
    EXPECT_EQ(ErreurCorrespondance(parDefaut, controle), QString());
}

// The window, from the list's "Import": the file chosen, the mapping typed, the run.
struct EcranImport : ImportArticles {
    // Answers the file dialog and must be called before the click that opens it. Fichier is
    // captured by value, because the callback runs after this method has returned.
    void choisir(const QString& Fichier)
    {
        OnNextModal(QStringLiteral("OpenDialog1"), [Fichier](QWidget* dialogue) {
            auto* d = qobject_cast<QFileDialog*>(dialogue);
            ASSERT_NE(d, nullptr);
            d->selectFile(Fichier);
            // accept is protected in QFileDialog, so it is called by name through the meta-object.
            QMetaObject::invokeMethod(d, "accept");
        });
    }
};

TEST_F(EcranImport, AFileThatIsNoWorkbookIsRefusedBeforeTheWindow)
{
    // Plain text under an .xls name: the refusal has to come from the contents and not from the
    // extension.
    const QString fichier = home.path() + QStringLiteral("/pas-un-classeur.xls");
    QFile texte(fichier);
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("Code;Libellé\r\nA1;Table\r\n");
    texte.close();
    TFrmArticles liste;
    liste.show();
    choisir(fichier);
    liste.btnimport->click();

    EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList{ClasseurIlisible});
    // The refusal comes right after the file choice, so the import window must not have been
    // created.
    EXPECT_EQ(FrmImpDataArticles, nullptr);
    // Looks for a log of whatever date, where log() would look for a single name.
    EXPECT_TRUE(QDir(home.path() + QStringLiteral("/BRENVO-Zozuv-Oridurud")).entryList({QStringLiteral("log_import_articles*")}).isEmpty());
}

TEST_F(EcranImport, AHostileFileIsRefusedInABoxBeforeTheWindowAndNothingIsWritten)
{
    // Counted beforehand and compared after the loop, so one article written from one of the files
    // is enough to fail.
    const int avant = valeur(QStringLiteral("SELECT COUNT(*) FROM ARTICLES")).toInt();
    TFrmArticles liste;
    liste.show();
    for (const ClasseurHostile& c : ClasseursHostiles(home.path())) {
        SCOPED_TRACE(c.cas);
        // Cleared at each turn, so each file must bring up its own message, and only one.
        messages.clear();
        choisir(c.fichier);
        liste.btnimport->click();
        // A workbook that is too large gets a message built from its path; the others get the same
        // text as a file that is no workbook.
        EXPECT_EQ(messages.textsOf(Kind::Erreur), QStringList(c.tropGrand ? TexteClasseurTropGrand(c.fichier) : ClasseurIlisible));
        EXPECT_EQ(FrmImpDataArticles, nullptr);
    }
    EXPECT_EQ(valeur(QStringLiteral("SELECT COUNT(*) FROM ARTICLES")).toInt(), avant);
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(EcranImport, TheWindowRunsTheMappingTypedAndTheListShowsTheNewArticle)
{
    const QString fichier = home.path() + QStringLiteral("/articles.xlsx");
    ASSERT_TRUE(ClasseurEcrit(fichier, {entete(), ligne(QStringLiteral("NOUVEAU"))}));
    TFrmArticles liste;
    liste.show();
    // Queues the file dialog first; the import window, queued next, opens only once the file has
    // been accepted and read. Both are shown within the single click on btnimport.
    choisir(fichier);
    OnNextModal(QStringLiteral("FrmImpDataArticles"), [this](QWidget* fenetre) {
        auto* import = static_cast<TFrmImpDataArticles*>(fenetre);
        // Without the code column nothing runs.
        import->Importer();
        EXPECT_EQ(messages.textsOf(Kind::Erreur),
            QStringList{
                QStringLiteral("Vous devez renseigner un numéro de colonne pour la référence de vos articles/prestations, importation impossible")});
        // The check returns the name of the field at fault, and the window uses it to place the
        // cursor there.
        EXPECT_EQ(import->focusWidget(), import->Colonnes.at(QStringLiteral("SEArtCode")));
        EXPECT_TRUE(log().isEmpty());
        // Only six of the twelve columns are mapped; supplier, stock, quantity, family, sub-family
        // and tariff label are left out, and the row must still be imported.
        const std::pair<const char*, int> colonnes[] = {{"SEArtCode", Code}, {"SEDescr", Libelle}, {"SETypeArt", Type}, {"SEProduitsFF", Fabrication},
            {"SEPrixVente", Prix}, {"SETauxTVAVente", TVA}};
        for (const auto& [nom, colonne] : colonnes)
            import->Colonnes.at(QString::fromLatin1(nom))->setValue(colonne);
        // A column given empties its default and locks it.
        EXPECT_FALSE(import->CBProdDefaut->isEnabled());
        // -1 is a list with nothing selected: the default has been emptied, so it cannot compete
        // with the column just given.
        EXPECT_EQ(import->CBProdDefaut->currentIndex(), -1);
        import->CbxEnteteFichier->setChecked(true);
        ClickButton(import, QStringLiteral("BtnImporter"));
        // The window stays open after the run, so it has to be closed for the click on btnimport
        // to return.
        ClickButton(import, QStringLiteral("BtnFermer"));
    });
    liste.btnimport->click();

    EXPECT_EQ(messages.textsOf(Kind::Info).last(), QStringLiteral("Traitement Terminé avec succès"));
    // Searched in the list's own query and not by SQL, which shows that the list was read again
    // after the import.
    EXPECT_TRUE(MdArticles->QrListeArticles.Locate(QStringLiteral("ART_CODE"), QStringLiteral("NOUVEAU")));
}

} // namespace
