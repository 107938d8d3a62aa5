/*
 * Finds where a component landed in the last printed pass, and rewrites the table rows that a page
 * header is built from. The writers for the company and the layout options end by having the
 * settings read again, while those for the activity lines and the document change only the table.
 * Rows are to be written before imprimer, which opens and prepares the document in one go.
 */
#include "EnTeteFixture.h"

#include "Globales.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

std::optional<TComposantImprime> Imprime(const TEditionVente& E, const char* Nom)
{
    const auto impressions = E.QRFactDev.Releve().Impressions(QString::fromLatin1(Nom));
    if (impressions.empty())
        return std::nullopt;
    return impressions.front();
}

QPoint Place(const TEditionVente& E, const char* Nom)
{
    const auto c = Imprime(E, Nom);
    // A point far outside the page cannot be mistaken for a component printed in the corner at (0,
    // 0).
    return c ? c->Geometrie.topLeft() : QPoint(-1000, -1000);
}

void Logo(const QString& Fichier, int Largeur, int Hauteur)
{
    QDir().mkpath(QFileInfo(Fichier).path());
    QImage image(Largeur, Hauteur, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    ASSERT_TRUE(image.save(Fichier, "JPG"));
}

void EnTete::SetUp()
{
    Edition::SetUp();
    ImpDuplicata = ImpRelance1 = ImpRelance2 = ImpRelance3 = false;
}

void EnTete::TearDown()
{
    ImpDuplicata = ImpRelance1 = ImpRelance2 = ImpRelance3 = false;
    Edition::TearDown();
}

void EnTete::activites(const QString& L1, const QString& L2, const QString& L3)
{
    sql(QStringLiteral("UPDATE PREFIXE SET ENTETE_FACT_LIG1 = :L1, ENTETE_FACT_LIG2 = :L2, ENTETE_FACT_LIG3 = :L3"),
        {{QStringLiteral("L1"), L1}, {QStringLiteral("L2"), L2}, {QStringLiteral("L3"), L3}});
}

void EnTete::entreprise(const ParametresSql& Colonnes)
{
    for (const auto& [nom, v] : Colonnes)
        sql(QStringLiteral("UPDATE ENTREPRISE SET %1 = :V").arg(nom), {{QStringLiteral("V"), v}});
    relireParametres();
}

void EnTete::modifierDocument(const ParametresSql& Colonnes)
{
    for (const auto& [nom, v] : Colonnes)
        sql(QStringLiteral("UPDATE FACTDEV SET %1 = :V WHERE DF_NUM = :N").arg(nom), {{QStringLiteral("V"), v}, {QStringLiteral("N"), Numero}});
}

void EnTete::miseEnPage(const ParametresSql& Colonnes)
{
    // An UPDATE on an empty table changes no row, so the row is created first and the loop then
    // fills its columns.
    if (valeur(QStringLiteral("SELECT COUNT(*) FROM PARAM_MEP_EDT")).toInt() == 0)
        sql(QStringLiteral("INSERT INTO PARAM_MEP_EDT (MEP_CHOIX, MEP_POLICE_HEADER) VALUES (0, 'T')"));
    for (const auto& [nom, v] : Colonnes)
        sql(QStringLiteral("UPDATE PARAM_MEP_EDT SET %1 = :V").arg(nom), {{QStringLiteral("V"), v}});
    relireParametres();
}
