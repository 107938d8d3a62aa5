#pragma once
// The rate sets by year (table PERIODES) as the list "Paramétrage des taux de cotisations et
// d'imposition" and its entry forms edit them: the new row, the default rates and ceilings of a
// year for the company's activity, the checks of the values that the company's profile needs, and
// the save.

#include "MTableAnnuelle.h"

// What the company sells, by its activity code: it chooses the list's columns.
enum class TContenuActivite { Aucun, Biens, BiensServices, Services };
TContenuActivite ContenuActivite(int Activite);

// The entry form of a rate set, by the company's profile and, in modification, the row's year.
enum class TFormeTaux {
    Aucune,
    Taux,
    TauxBiens,
    TauxServices,
    DOM,
    DOMBiens,
    DOMServices,
    DOM_CIPAV,
    DOM_CIPAVBiens,
    DOM_CIPAVServices,
    Dom_2021,
    DOMBiens_2021,
    DOMServices_2021,
};

class TMdTaux : public TMdTableAnnuelle {
    Q_OBJECT
public:
    explicit TMdTaux(QObject* owner = nullptr);
    ~TMdTaux() override;

    TSQuery& QrPeriode = Requete;
    TSUpdateSQL& UpdPeriode = Maj;
    TSDataSource& DsPeriode = Source;
    TSQuery QrRechFactures;
    TSStoredProc SpTauxDefaut;

    // Fills the current row, put in edit, with the ceilings and rates of its year for the company's
    // activity. The year, the turnover answer and the forced flag stay. A failure shows its box and
    // ends the calling command silently.
    void ChargerTauxDefaut();

    // The form of the current row ("Créer" when Ajout): Aucune when the profile has none.
    TFormeTaux FormeSaisie() const;

    // "Supprimer": refused while sales documents are dated in the year; otherwise after the
    // confirmation the settings ask for. True when deleted.
    bool Supprimer();

private:
    void QrPeriodeNewRecord(TDataSet& DataSet);
    void QrPeriodeBeforePost(TDataSet& DataSet);
    void QrPeriodeCalcFields(TDataSet& DataSet);
    void ControlerProfil();
    void ChargerValeurs();
};

inline TMdTaux* MdTaux = nullptr;
