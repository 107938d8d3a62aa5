#pragma once
// The follow-up of the payment requests sent to the URSSAF service: the requests of a period with
// their state, their rejection and their transfer; "Rechercher" asks the service the state of the
// listed requests (ten identifiers a call until every one is asked), or of one invoice when its
// number is typed, and lists them again. Refused while the main program runs.

#include "CadreComplement.h"
#include "IdentifiantsDemandes.h"
#include "ProgrammePrincipal.h"
#include "Query.h"

class DataSetModel;
class QLineEdit;
class QTableView;
class TChampDate;

class TFrmInfosDdePaiement : public TCadreComplement {
    Q_OBJECT
public:
    explicit TFrmInfosDdePaiement(QWidget* parent = nullptr);
    ~TFrmInfosDdePaiement() override;

    TChampDate* const EdDateDebut;
    TChampDate* const EdDateFin;
    QLineEdit* const EdNumFacture;
    QTableView* const DbgDemandes;
    QAction* const ActRechercher;
    // The sent requests of the period.
    TQuery QrInfosDdePaiement;
    // The identifiers of the listed requests, as the period search sends them.
    TIdentifiantsDemandes Identifiants;

    // Lists the sent requests of the period typed.
    void Lister();

private:
    void ActRechercherExecute();
    // The period typed, both dates checked; false once told.
    bool PeriodeValide();
    // A token for the business's credentials; empty once a refusal is told.
    QString Jeton();

    DataSetModel* const modele_;
};

inline TFrmInfosDdePaiement* FrmInfosDdePaiement = nullptr;
