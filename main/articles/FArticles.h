#pragma once
// The article list "Articles / Prestations": every article with each of its
// tariffs, filtered by family, sub-family, code, label and active state, and
// the commands on the current row.

#include "MArticles.h"
#include "VuesArticles.h"

#include <QDialog>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TNavigation;
class TGrille;

class TFrmArticles : public QDialog, public TVueListeArticles {
    Q_OBJECT
public:
    explicit TFrmArticles(QWidget* parent = nullptr);
    ~TFrmArticles() override;

    QLineEdit* EdRechFamille;
    QLineEdit* EdRechSousFamille;
    QLineEdit* EdRechArticle;
    QLineEdit* EdRechLib;
    QGroupBox* RgArticles;
    QButtonGroup* ChoixActifs;
    TGrille* DbgArticle;
    TNavigation* Navigation;
    QPushButton* BtnNouveau;
    QPushButton* BtnModifier;
    QPushButton* BtnSupprimer;
    QPushButton* BtnActiver;
    QPushButton* BtnDupliquer;
    QPushButton* BtnModifierCodeArt;
    QPushButton* BtnImprimer;
    QPushButton* BtnDetailVente;
    QPushButton* BtnStatMensuelle;
    QPushButton* BtnExport;
    QPushButton* btnimport;
    QPushButton* BtnFermer;
    QAction* ActCreer;
    QAction* ActModifier;
    QAction* ActSupprimer;

    // The creation flag handed to the card: 1 create, 0 modify.
    int Creation = 0;

    void Recherche();
    void ActiverBoutons() override;
    void MajBoutonsNavigation() override;
    // The database brings the tariff elements of every article up to date.
    void RecalculerTarifs();
    bool ArticleUtilise();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Creer();
    void Modifier();
    void Supprimer();
    void Activer();
    void Dupliquer();
    void ModifierCode();
    // The workbook chosen, read, then the import window on it; the tariffs are recomputed and the
    // list read again whatever the window did.
    void Importer();
    void Exporter();
    void DetailVentes();
    void Statistiques();
    // The sheet of the current article or the list of the articles, active or not as the list shows.
    void Imprimer();
    void OuvrirFiche();
    void Lancer(void (TFrmArticles::*Commande)());
    // The list with the active-state choice alone, on its first row.
    void RouvrirSansRecherche();
    void Disposer();
    QString CodeCourant() const;
};

inline TFrmArticles* FrmArticles = nullptr;

// The article card over the caller, on a module of its own, for a new article.
void AjouterArticle(QWidget* Appelant);
