/*
 * Prepares an opened company for the stock tests, writes articles and movements by plain inserts,
 * and turns balances and grid contents into lists that one expectation can compare. The program
 * clock is a global: SetUp replaces it before the company opens and TearDown gives it back once
 * the company is closed. A movement is inserted without its balance, so what soldes reads
 * afterwards was not written by the test.
 */
#include "StockFixture.h"

#include "EditionsAutres.h"
#include "Grille.h"
#include "Horloge.h"
#include "ModalDriver.h"

#include <QAbstractItemModel>

void StockFixture::lignesDeDepart()
{
    exercice(1, 2026);
}

void StockFixture::SetUp()
{
    // Set before the base opens the company, so that the opening already reads the fixed moment,
    // which falls in the 2026 fiscal year that lignesDeDepart inserts.
    HorlogeProgramme = [] { return Moment(); };
    OpenedCompanyFixture::SetUp();
}

void StockFixture::TearDown()
{
    // The PDF roads a test gave the preview.
    for (const char* code : {"AT", "TA", "AF", "AS", "DF", "HC", "ST"})
        DefinirConstructionPDF(QLatin1String(code), {});
    OpenedCompanyFixture::TearDown();
    HorlogeProgramme = nullptr;
}

void StockFixture::article(
    const QString& Code, const QString& Libelle, double PrixAchat, const QString& Actif, const QString& Gestion, double Limite, const QString& Type)
{
    // The alert flag follows from the limit: the default 0 gives 'F', a limit of 5 gives 'T'.
    inserer(QStringLiteral("ARTICLES"),
        {{QStringLiteral("ART_CODE"), Code}, {QStringLiteral("ART_LIBCOURT"), Libelle}, {QStringLiteral("TYPE_ART"), Type},
            {QStringLiteral("ACTIF"), Actif}, {QStringLiteral("ART_GESTION_STOCK"), Gestion}, {QStringLiteral("ART_PRIX_ACHAT"), PrixAchat},
            {QStringLiteral("ART_STOCK_LIMITE"), Limite},
            {QStringLiteral("ART_ALERTE_STOCK"), Limite > 0 ? QStringLiteral("T") : QStringLiteral("F")}});
}

void StockFixture::mouvement(const QString& Code, const char* Type, double Quantite, double Prix, const QString& Origine)
{
    inserer(QStringLiteral("STOCK"),
        {{QStringLiteral("ART_CODE"), Code}, {QStringLiteral("TYPE_STOCK"), QString::fromLatin1(Type)}, {QStringLiteral("STOCK_QTE"), Quantite},
            {QStringLiteral("PRIX_UNIT"), Prix}, {QStringLiteral("TYPE_MAJ"), Origine}, {QStringLiteral("DATE_MAJ"), Moment()}});
}

QList<double> StockFixture::soldes(const QString& Code)
{
    QList<double> liste;
    // LIST sorts nothing itself, so the inner query puts the rows in ID order. It also skips
    // nulls, so a movement without a balance shortens the list; an article without movements gives
    // an empty one.
    const QString texte = valeur(QStringLiteral("SELECT LIST(SUIVI_STOCK, ';') FROM (SELECT SUIVI_STOCK FROM STOCK WHERE ART_CODE = :A ORDER BY ID)"),
        {{QStringLiteral("A"),
            Code}}).toString();
    for (const QString& s : texte.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        liste << s.toDouble();
    return liste;
}

QStringList StockFixture::lignesGrille(QWidget* Fenetre, const QString& Nom)
{
    auto* grille = Control<TGrille>(Fenetre, Nom);
    QStringList rangs;
    // The cells are read from the model as display text, so a test compares the formatted values,
    // and an empty grid gives an empty list.
    for (int r = 0; r < grille->model()->rowCount(); ++r) {
        QStringList cellules;
        for (int c = 0; c < grille->model()->columnCount(); ++c)
            cellules << grille->model()->index(r, c).data().toString();
        rangs << cellules.join(QLatin1Char('|'));
    }
    return rangs;
}
