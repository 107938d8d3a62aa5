#pragma once
// The customer list: the customers found by the search boxes and the state filter, and every
// command about a customer (card, code change, activation, deletion, mailing, export,
// information card). The list owns the customer data module while it is open.

#include <QDialog>

class QAction;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class TDateSaisie;
class TGrille;
class TMdClient;
class TNavigation;
struct TProprietaireDocument;
enum class TActionDocument;

class TFrmClients : public QDialog {
    Q_OBJECT
public:
    explicit TFrmClients(QWidget* parent = nullptr);
    ~TFrmClients() override;

    TMdClient* Module;
    TGrille* DbgClient;
    TNavigation* Navigation;
    QLineEdit* EdRechClient;
    QLineEdit* EdRechRaisoc;
    QLineEdit* EdRechCatJur;
    QLineEdit* EdRechCP;
    QLineEdit* EdRechVille;
    QLineEdit* EdRechProspect;
    TDateSaisie* EdDateDebut;
    // 0 "Tous les clients", 1 "Clients actifs", 2 "Clients inactifs".
    QButtonGroup* RgClient;
    QAction* ActCreer;
    QAction* ActModifier;
    QAction* ActSupprimer;
    QPushButton *BtnNouveau, *BtnModifier, *BtnSupprimer, *BtnEnvoiMail, *BtnHisto, *BtnDetailVente, *BtnNumeriser, *BtnImporter, *BtnExport,
        *BtnInfoCompl, *BtnActiver, *BtnCalcDistance, *BtnSuivi, *BtnModifierCodeArt, *BtnFermer;
    QAction* ActExportClient;
    QAction *ActNumeriser, *ActRattacher, *ActVisualiser;

    // Selects again with the state and the search boxes, on the first row.
    void FiltrerClients();
    // The action buttons: everything but "Créer", "Import" and "Fermer" needs a customer.
    void MajBoutons();
    void MajNavigation();

    void Creer();
    void Modifier();
    void Supprimer();
    void ActiverClient();
    void EnvoyerMail();
    void ExporterClients();
    // Asks for a workbook, imports its customers in the import window, then lists them again.
    void Importer();
    void ModifierCode();
    void InfosComplementaires();
    // The history and the sales by article of the current customer.
    void Historique();
    void Statistiques();
    // The current customer's documents: a page scanned, a file attached, the list of them.
    void Documents(TActionDocument Action);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Lancer(void (TFrmClients::*Commande)());
    void OuvrirFiche();
    QString CodeCourant() const;
    void Repositionner(const QString& Code);
    // The current customer as the owner of its documents.
    TProprietaireDocument Proprietaire() const;
};

// The open customer list, if any.
inline TFrmClients* FrmClients = nullptr;
