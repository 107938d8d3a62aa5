#pragma once
// The payment modes (table TYPE_PAIEMENT) and their bank commissions: the fixed part and the
// scale of variable commissions by amount interval (COMMISSION_BQE, COMMISSION_BQE_VAR), with
// the supplier and the expense type the database records a commission under. A mode, its
// commission row and each interval are written at once, each in its own transaction; deleting a
// mode takes its commission settings with it in the same transaction.

#include "DonneesReference.h"

#include <vector>

// One interval of the mode whose commissions are being set, as the commission screen keeps them.
struct TStructCommissionVar {
    int Rang = 0; // from 1
    double De = 0;
    double A = 0;
    double Valeur = 0;
    QString Unite; // "M" euros, "P" percentage
    double Complement = 0;
    bool ComplementFixe = false;
};

class TMdModePaiement : public TDonneesReference {
    Q_OBJECT
public:
    explicit TMdModePaiement(QObject* owner = nullptr);
    ~TMdModePaiement() override;

    TSQuery& QrModePai = Requete;
    TSUpdateSQL& UpdModPai = Maj;
    TSDataSource& DsModPai = Source;
    TSQuery QrTypePaiement;
    TSDataSource DsTypePaiement;
    TSQuery QrRechModPai;
    TSStoredProc SpSuppMDP;
    TSQuery QrCommissionBQE;
    TSUpdateSQL UpdCommissionBQE;
    TSDataSource DsCommissionBQE;
    TSQuery QrCommissionBQEVar;
    TSUpdateSQL UpdCommissionBQEVar;
    TSDataSource DsCommissionBQEVar;
    TSQuery QrRechCommBQEVAR;
    TSStoredProc SpSuppCommVar;
    TSQuery QrTypeRemise;
    TSDataSource DsTypeRemise;
    TSQuery QrTypDepense;
    TSDataSource DsTypDepense;
    TSQuery QrFournisseur;
    TSDataSource DsFournisseur;
    TSQuery QrPlanComptable;
    TSQuery QrRechCompte;

    // The commission screen and the interval entry while they are open.
    TVueSaisieReference* VueCommission = nullptr;
    TVueSaisieReference* VueIntervalle = nullptr;

    // The intervals of the mode whose commissions are being set.
    std::vector<TStructCommissionVar> CommissionsVar;

    // A payment term of the entry: 0 to 3 drop the days and the end-of-month flags, 4 keeps them.
    void ChoisirEcheance(int Choix);
    void OuvrirTypesPaiement();

    // From the list, for its current mode: the commission row and the intervals, the memory emptied.
    void OuvrirCommission();
    // When the commission screen shows: its lists, the commission row inserted or edited, the
    // intervals in memory when the variable commission is on.
    void PreparerCommission();
    bool CommissionFixe() const;
    bool CommissionVariable() const;
    // Unticking the fixed commission clears its amount and unit.
    void ChangerFixe(bool Coche);
    // Unticking the variable commission deletes every interval of the mode at once.
    void ChangerVariable(bool Coche);
    // Without a variable commission the mode keeps no interval; with one, the intervals must follow
    // each other without a gap. False once the gap is reported.
    bool ControleIntervalles();
    // The gap check when the variable commission is on, then the commission row posted.
    void EnregistrerCommission();

    // A new interval of the mode, in insert state.
    void NouvelIntervalle();
    // The checks of an interval being entered, then its post.
    void EnregistrerIntervalle();
    // The current interval, deleted and written; the memory follows.
    void SupprimerIntervalle();

    // The label of the row of a drop-down's list whose key is Valeur, shown beside the drop-down;
    // empty when no row has it.
    static QString Libelle(const TDataSet& Liste, const QString& Cle, const QString& Valeur, const QString& Champ);

private:
    void ControlerMode(TDataSet& DataSet);
    void ControlerSuppression(TDataSet& DataSet);
    void AppliquerMode();
    void ControlerCommission(TDataSet& DataSet);
    void ChargerCommissionsVar();
    [[noreturn]] void RefuserSur(TVueSaisieReference* Fenetre, const QString& Message, const QString& Controle);
    void Exiger(TVueSaisieReference* Fenetre, bool Erreur, const QString& Controle);
    void Appliquer(TDataSet& DataSet);

    QString code_; // the mode whose commissions are being set
    bool cascade_ = false; // a mode's deletion takes its commission rows with it
};

inline TMdModePaiement* MdModePaiement = nullptr;
