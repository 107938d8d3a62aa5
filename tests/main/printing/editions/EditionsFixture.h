#pragma once
// The ground of the small editions: the article and customer data modules open as their screens
// open them, today fixed at 15/06/2024, and the helpers that prepare a report as the preview does
// and read what it printed or the PDF file it wrote.

#include "MArticles.h"
#include "MClient.h"
#include "OutilsDonnees.h"
#include "ParametersFixture.h"
#include "Poppler.h"
#include "QuickRep.h"

#include <QColor>
#include <QImage>

#include <memory>

using donnees::S;

// A text of the tests, written in UTF-8.
struct Editions : ParametersFixture {
    void SetUp() override;
    void TearDown() override;

    // A goods article with one tariff, written straight into the tables; Colonnes replace or add
    // columns of its ARTICLES row.
    void article(const QString& Code, const ParametresSql& Colonnes = {});
    // A stock movement of the article: "Entree" or "Sortie".
    void mouvement(const QString& Code, const QString& Type, double Quantite, double PrixUnitaire);
    // The article's row and tariffs open on the data module, as its card has them.
    void ouvrirArticle(const QString& Code);

    // A preparation, its page count stored as the shared page total, a second preparation.
    static void preparer(TQuickRep& Rapport);
    // The report written as a PDF file in HOME as the exports write it; the path.
    QString pdf(TQuickRep& Rapport, const QString& Nom = QStringLiteral("edition.pdf"));
    // The text of the component's first print in the last pass; empty when it did not print.
    static QString imprime(const TQuickRep& Rapport, const QString& Nom);
    static bool aImprime(const TQuickRep& Rapport, const QString& Nom);
    // The pixels of the page that have that colour, give or take 3 on each channel.
    static int pixels(const QImage& Page, const QColor& Couleur);

    std::unique_ptr<TMdArticles> articles;
    std::unique_ptr<TMdClient> clients;
};
