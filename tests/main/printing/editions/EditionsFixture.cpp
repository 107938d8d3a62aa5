/*
 * Prepares the ground for report tests on articles and customers: it pins the clock, creates the
 * two data modules, writes article and stock rows, and reads back what a report printed. A test
 * writes its rows first, opens them with ouvrirArticle, then builds and prepares the report. The
 * clock, the page total and the MdArticles pointer are globals, so SetUp sets them and TearDown
 * releases the pointer and the clock.
 */
#include "EditionsFixture.h"

#include "Globales.h"
#include "Horloge.h"
#include "RapportImprime.h"

#include <cstdlib>

void Editions::SetUp()
{
    ParametersFixture::SetUp();
    // A fatal failure in the base SetUp does not stop this one, so it returns before creating
    // modules on a database that may not be open.
    if (HasFatalFailure())
        return;
    HorlogeProgramme = [] { return QDateTime(QDate(2024, 6, 15), QTime(10, 0)); };
    // The page total is shared between reports; a value left by an earlier test must not reach
    // this one.
    NombrePagesDocument = 0;
    articles = std::make_unique<TMdArticles>();
    MdArticles = articles.get();
    clients = std::make_unique<TMdClient>();
}

void Editions::TearDown()
{
    // Undoes SetUp in reverse. The global pointer is cleared before its module is destroyed, so it
    // does not dangle in between.
    clients.reset();
    MdArticles = nullptr;
    articles.reset();
    HorlogeProgramme = nullptr;
    ParametersFixture::TearDown();
}

void Editions::article(const QString& Code, const ParametresSql& Colonnes)
{
    ParametresSql colonnes = {{QStringLiteral("ART_CODE"), Code}, {QStringLiteral("ART_LIBCOURT"), QStringLiteral("Table en chêne")},
        {QStringLiteral("ART_DESIGNATION"), QStringLiteral("<p>Table en chêne massif</p>")}, {QStringLiteral("TYPE_ART"), QStringLiteral("Biens")},
        {QStringLiteral("ACTIF"), QStringLiteral("T")}, {QStringLiteral("ART_PRIX_ACHAT"), 100.0}};
    // A column already in the defaults is overwritten in place, because naming it twice would make
    // the INSERT invalid. Passing TYPE_ART changes "Biens"; passing FOU_CODE adds a column.
    for (const auto& [nom, valeur] : Colonnes) {
        auto trouve = std::find_if(colonnes.begin(), colonnes.end(), [&nom](const auto& c) { return c.first == nom; });
        if (trouve != colonnes.end())
            trouve->second = valeur;
        else
            colonnes.emplace_back(nom, valeur);
    }
    inserer(QStringLiteral("ARTICLES"), colonnes);
    inserer(QStringLiteral("ART_TARIF"),
        {{QStringLiteral("ART_CODE"), Code}, {QStringLiteral("ART_TAR_ID"), 1}, {QStringLiteral("ART_TAR_LIB"), QStringLiteral("Public")},
            {QStringLiteral("ART_PRIX_BRUT"), 150.0}, {QStringLiteral("ART_MARGE_BRUT"), 50.0}, {QStringLiteral("ART_PRIX_VENTE"), 130.0},
            {QStringLiteral("MNT_CHARGES"), 20.0}});
}

void Editions::mouvement(const QString& Code, const QString& Type, double Quantite, double PrixUnitaire)
{
    // Takes the next free number: 1 on an empty table, where MAX gives null, and 4 when the
    // highest is 3.
    const int id = valeur(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM STOCK")).toInt();
    inserer(QStringLiteral("STOCK"),
        {{QStringLiteral("ID"), id}, {QStringLiteral("ART_CODE"), Code}, {QStringLiteral("TYPE_STOCK"), Type},
            {QStringLiteral("STOCK_QTE"), Quantite}, {QStringLiteral("PRIX_UNIT"), PrixUnitaire}});
}

void Editions::ouvrirArticle(const QString& Code)
{
    articles->OuvrirListes();
    articles->OuvrirArticle(Code);
    // The tariff query is closed and opened again with this article's code, so the report finds
    // the rows of the article just opened.
    articles->TblArtTarif.Close();
    articles->TblArtTarif.ParamByName(QStringLiteral("ART_CODE")).SetAsString(Code);
    articles->TblArtTarif.Open();
}

void Editions::preparer(TQuickRep& Rapport)
{
    PreparerRapport(Rapport);
}

QString Editions::pdf(TQuickRep& Rapport, const QString& Nom)
{
    return RapportEnPdf(Rapport, home.path() + QStringLiteral("/pdf/"), Nom);
}

QString Editions::imprime(const TQuickRep& Rapport, const QString& Nom)
{
    return PremiereImpression(Rapport, Nom);
}

bool Editions::aImprime(const TQuickRep& Rapport, const QString& Nom)
{
    return !Rapport.Releve().Impressions(Nom).empty();
}

int Editions::pixels(const QImage& Page, const QColor& Couleur)
{
    int n = 0;
    for (int y = 0; y < Page.height(); ++y)
        for (int x = 0; x < Page.width(); ++x) {
            const QColor p = Page.pixelColor(x, y);
            // The tolerance includes its bounds: for a red of 200, values from 197 to 203 match.
            // All three channels must agree; transparency is not compared.
            if (std::abs(p.red() - Couleur.red()) <= 3 && std::abs(p.green() - Couleur.green()) <= 3 && std::abs(p.blue() - Couleur.blue()) <= 3)
                ++n;
        }
    return n;
}
