#pragma once
// The main window: its menus, the icon bar, the entity choice, the caption with the current fiscal
// year, and the common ways its commands reach their screens (icon highlight, VAT-liability and
// fiscal-year guards, document kind of the lists).

#include "FAffichage.h"
#include "GrilleInitCA.h"
#include "UClassesParam.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QChartView;
class QComboBox;
class QGridLayout;
class QFrame;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;

// "Ombrix ZOZUV-ORIDURUD-TVA " followed by the built-in version.
QString TitreApplication();

// The maker's addresses, settings of the installation: the folder of the online manuals, and the
// two social-network pages (1 and 2); the web site is AdresseSiteWeb of the shared routines.
QString AdresseManuels();
QString AdresseReseauSocial(int Numero);

// Shows a web page or starts a mail in the user's own programs. Only http, https and mailto
// addresses are opened: any other (a file, a program) is refused with the error box, and false.
bool OuvrirLienInternet(const QString& Adresse);

// The button takes its rest colour whenever it shows and when the mouse leaves it, its hover
// colour while the mouse is over it.
void CouleursSurvol(QWidget* Bouton, TColor Repos, TColor Survol);

class TFrmPrincipale : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs its creation: icons back to normal, fiscal-year opening.
    explicit TFrmPrincipale(QWidget* parent = nullptr);
    ~TFrmPrincipale() override;

    // What a command runs once its guards let it, usually opening its screen. A command is named
    // by its handler ("ImgDevisInactifClick", "Socit1Click", ...); until it is given one, its menu
    // items and its icon stay disabled. The icon highlight, the VAT-liability guard, the document
    // kind and the fiscal-year guard of its menu table come before it.
    void DefinirCommande(const QString& Gestionnaire, std::function<void()> Action);

    // True when a current fiscal year exists or could be chosen for the command; otherwise its
    // error text. Whenever it had to look, the caption is written again.
    bool AssurerExerciceCourant(const QString& TexteErreur);
    void OuvrirVirements();
    void OuvrirAcomptesTVA();
    void AfficherTitreExercice();
    // Caption, company check and entity choice for the current fiscal year.
    void OuvertureExercice();

    void DesactiverIcones();
    void PositionnerIconesDefaut();
    // Shows the chosen optional icons and their menu items, packs the icons to the left, adjusts
    // the captions of the two top menus and the width of the icon panel.
    void AppliquerAffichageIcones(const TChoixIcones& Choix);

    // Fills the twenty link items of "Liens internet" from LIEN_WEB; run each time it opens.
    void SiteinternetClick();
    // Opens the address of the link item's tag, when the tag still exists.
    void LienInternetClick(QAction* Sender);

    void Masquerletableaudebord1Click();

    // The ceilings panel, then (for an open fiscal year whose ceilings are known) both pages of the
    // dashboard: the entry point of every refresh.
    void MajSeuilsCA();
    void MajTableauBordFacturation();
    void MajTableauBordComptabilite();
    void LblFacturationClick();
    void LblComptabiliteClick();
    // The 13-month charts rebuilt from the database.
    void MajGraphVentes();
    void MajGraphTreso();
    void MajGraphChargesProduits();

    // The commands with their own rules (FPrincipaleCommandes.cpp).
    void Changementdexercice1Click();
    void Envoimailingclient1Click();
    void Image1Click();
    void Supprimerlimagedefond1Click();
    void ImgAideClick();
    void Purgerlesdonnesdevisfacturesetc1Click();
    void Attestationsfiscales1Click();
    // The settings window on that page.
    void OuvrirParametrage(int Page);
    // The opening turnover or expenses, per entity when the company has several.
    void InitialiserChiffres(TFiguresInit Figures);

Q_SIGNALS:
    // Each refresh of the dashboard, as MajSeuilsCA starts it.
    void TableauBordRafraichi();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The import of a Brio database; after its success the run ends at once, without the closing
    // steps of a database just replaced.
    void ImporterBrio();
    // A pair of buttons at the same place (the help icon has only the normal one) and its label.
    struct TIcone {
        QToolButton* Actif = nullptr;
        QToolButton* Inactif = nullptr;
        QLabel* Libelle = nullptr;
        int GaucheDefaut = 0;
    };
    enum class TGardeTVA { Aucune, Assujetti, NonAssujetti };
    struct TCommande {
        TIcone* Icone = nullptr;
        TGardeTVA Garde = TGardeTVA::Aucune;
        QString TypeDF;
        QString TexteExercice;
        std::function<void()> Action;
        std::vector<QAction*> Items;
    };
    // The twelve icons of AdvPanel1, in their default order.
    enum NumIcone { IcoArt, IcoStock, IcoClient, IcoCC, IcoFour, IcoDevis, IcoBdc, IcoFact, IcoDepense, IcoTache, IcoDeclar, IcoAide, NbIcones };

    void FormCreate();
    void FormShow();
    // Runs the command as its menu items and icon do; nothing while it has no action.
    void ExecuterCommande(const QString& Gestionnaire);
    void CreerBarreIcones(QWidget* Parent);
    void CreerBandeau(QWidget* Parent);
    void CreerTableauBord(QWidget* Parent);
    void CreerMenus();
    void CreerCommandes();
    void DefinirCommandesPropres();
    TIcone CreerIcone(QWidget* Parent, const QString& Nom, const QString& Libelle, const QString& Sigle, int Gauche, bool Paire);
    QMenu* Menu(QWidget* Parent, const char* Nom, const QString& Titre);
    QAction* Item(QMenu* Menu, const char* Nom, const QString& Titre, const QString& Gestionnaire = {});
    QAction* Separateur(QMenu* Menu, const char* Nom = nullptr);
    TCommande& Commande(const QString& Gestionnaire);
    void MajEtatCommande(const TCommande& Commande);
    void CommandeIcone(TIcone& Icone, const std::function<void()>& Corps);
    void PlacerIcone(const TIcone& Icone, int Gauche);
    void AfficherImageFond();
    // The dashboard's pages, its ceilings panel and charts (FPrincipaleTableauBord.cpp,
    // FPrincipaleGraphiques.cpp).
    void CreerPagesTableauBord();
    QWidget* CreerPanneauSeuils(QWidget* Parent);
    void InitGraphiques();
    void AfficherSeuilsSansExercice();
    void MasquerLignesSeuils();
    void PlacerCotisations();
    void InformationTVA();
    void EcheanceCotisationsPrincipale();
    void OuvrirRecettes(const QDate& Debut, const QDate& Fin);
    void OuvrirCompteResultat(const QDate& Debut, const QDate& Fin);

    QFrame* PnlIcone;
    QFrame* AdvPanel1;
    QFrame* AdvPanel8;
    TIcone IconeParam;
    std::array<TIcone, NbIcones> Icones;
    QLabel* LblFacturation;
    QLabel* LblComptabilite;
    QFrame* PnlFacturation;
    QFrame* PnlComptabilite;
    QLabel* LblEntite;
    QComboBox* EdEntite;
    QStackedWidget* AdvTdB;
    QWidget* AdvClassique;
    QWidget* AdvSynthese;
    QWidget* AdvMasquerTdB;
    QLabel* AdvPictureFD;
    QGridLayout* GrilleSeuils = nullptr;
    QChartView* DBSuiviVentes = nullptr;
    QChartView* DBSuiviTreso = nullptr;
    QChartView* DBChargesProduits = nullptr;

    QMenu* Fiches1;
    QMenu* DevisFactures2;
    QMenu* Siteinternet;
    QMenu* Gestiondustock1;
    QAction* Articles2;
    QAction* Devis2;
    QAction* N18;
    QAction* BDC;
    QAction* Fournisseurs1;
    QAction* BonsdecommandesFounisseurs1;
    QAction* Masquerletableaudebord1;
    QAction* ACCRE1;
    std::array<QAction*, 20> MenusLiens;

    std::map<QString, TCommande> commandes_;
    bool montre_ = false;
};

inline TFrmPrincipale* FrmPrincipale = nullptr;
