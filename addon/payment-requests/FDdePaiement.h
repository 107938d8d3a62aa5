#pragma once
// The payment-request screen: the stored requests with their state; a new request of a registered
// client's ticked invoices; the edit of an invoice's row, rebuilt from the invoice ("Rafraichir");
// both written by "Enregistrer" through the list/detail screens' routines, which append or edit the
// list's row while the detail shows; an unsent invoice taken out; the sending of the selected
// request ("Transmettre") or of every one not yet sent ("Transmettre tout"). Nothing runs while
// the main program is open.

#include "FListeDetail.h"
#include "MDdePaiement.h"

#include <QString>

#include <functional>
#include <memory>

class QListWidget;
class QPlainTextEdit;
class QTableWidget;
class TAjustementColonnes;

class TFrmDdePaiement : public TFrmListeDetail {
    Q_OBJECT
public:
    explicit TFrmDdePaiement(QWidget* parent = nullptr);
    ~TFrmDdePaiement() override;

    QAction* const ActTransmettre;
    QAction* const ActTransmettreTout;
    // The hidden text area of the last request sent.
    QPlainTextEdit* const Memo1;
    // Creation: the client's invoices to tick. Edit: the invoice's row and lines.
    QLabel* const LblClient;
    QListWidget* const LstFactures;
    QTableWidget* const GrdDetail;
    TAdvGlowButton* const BtnRafraichir;

    TMdDdePaiement& Module() { return *module_; }

private:
    // Runs the action; its silent stop ends it there.
    void executer(const std::function<void()>& Action);
    void ActCreerExecute();
    void ActModifierExecute();
    // What the detail shows of the picked client's invoices, or of the list's current row; false
    // opens no detail.
    bool preparerCreation();
    bool preparerModification();
    void BtnRafraichirClick();
    void BtnEnregistrerClick();
    // After the detail's Annuler or Retour à la liste: an entry the user gave up leaves nothing.
    void quitterDetail();
    // The query opened on the edited invoice's row (parameters ID and ORDER_ID).
    void lireLigne(TQuery& Requete, const QString& Sql);
    void afficher(const TFactureDemande& Facture);
    void relire();
    // The list read again on the row just written.
    void listerSur(int Id, int Ordre);

    std::unique_ptr<TMdDdePaiement> module_;
    QString cliCode_;
    int id_ = 0, ordre_ = 0;
    std::unique_ptr<TFactureDemande> enCours_;
    // The detail's columns, inside the grid.
    TAjustementColonnes* colonnesDetail_ = nullptr;
};

inline TFrmDdePaiement* FrmDdePaiement = nullptr;
