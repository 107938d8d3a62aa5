#pragma once
// The pickers of an article and its tariff for a document line: one row per active article and
// tariff, narrowed by typed fragments and by kind, with the stock of the current row.

#include "FListeSelection.h"
#include "VclDeriv.h"

#include <QString>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QLineEdit;

struct TBoiteRecherche {
    const char* Nom;
    QString Colonne;
    int Longueur;
};

// What the two pickers share: the search boxes above the grid, the kind, the stock panel.
class TFrmSelArticlesBase : public TFrmListeSelection {
    Q_OBJECT
public:
    QLineEdit* EdRechArticle;
    QLineEdit* EdRechLib;
    QButtonGroup* RgArticles;
    QLabel* LblStock;
    QLabel* LblDestockage;
    QLabel* LblTotal;

    // Rebuilds the conditions from the boxes and the kind, and reopens the list on its first row.
    void ChercherArticles();

protected:
    // Modele holds "%1" for the conditions; Boites are the search boxes in the order of their
    // conditions, the code first.
    TFrmSelArticlesBase(const QString& Nom, const QString& Titre, const QString& Modele, const std::vector<TColonneListe>& Colonnes,
        const std::vector<TBoiteRecherche>& Boites, QWidget* parent);

    void showEvent(QShowEvent* event) override;

private:
    void AfficherStock();

    QString modele_;
    std::vector<std::pair<QLineEdit*, QString>> boites_;
    TSStoredProc spStock_;
};

class TFrmSelArticles : public TFrmSelArticlesBase {
    Q_OBJECT
public:
    explicit TFrmSelArticles(int Option = 0, QWidget* parent = nullptr);

    QLineEdit* EdRechArtRefFou;
    QLineEdit* EdRechTarif;
};

// The values of the chosen row that a line takes.
struct TArticleChoisi {
    QString Code;
    QString Designation;
    QString IntCode;
    int UniteJH = 0;
    bool ServicesPersonne = false;
    int TarifId = 0;
    double PrixTarif = 0;
    bool Offert = false;
    QString Unite;
    bool AppliquerForfait = false;
    double PrixForfait = 0;
    QString LibCourt;
    QString LienWeb;
    QString CodeNature;
    QString CodeActivite;
    bool DescriptionSAP = false;
    // The VAT picker only.
    QString TypeTVA;
    double PrixTTC = 0;
    QString CompteVente;
};

// Reads the current row of a picker into Choix.
void LireArticleChoisi(const TFrmSelArticlesBase& Fiche, TArticleChoisi& Choix);

// True with the chosen row in Choix, false with Choix untouched when cancelled.
bool SelectArticle(int Option, TArticleChoisi& Choix);
