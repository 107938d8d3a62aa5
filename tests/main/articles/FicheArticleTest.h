#pragma once
// The article card as the data module sees it, for the tests that drive the
// data module alone: the code and initial quantity typed, and where the data
// module sent the user.

#include "VuesArticles.h"

#include <utility>
#include <vector>

struct FicheArticleTest : TVueFicheArticle {
    QString code;
    double quantite = 0;
    int unite = 0;
    std::vector<std::pair<int, QString>> montres;
    bool resultatAnnule = false;

    QString CodeSaisi() const override { return code; }
    double QuantiteInitiale() const override { return quantite; }
    int UniteOuverture() const override { return unite; }
    void Montrer(int Page, const QString& Controle) override { montres.emplace_back(Page, Controle); }
    void AnnulerResultat() override { resultatAnnule = true; }
    void MajControlesType() override { }
    void MajBoutonsTarifs() override { }
    void ActiviteModifiable(bool) override { }
};
