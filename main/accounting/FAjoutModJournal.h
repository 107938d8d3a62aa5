#pragma once
// The entry of one journal "Ajout/Modification d'un journal": its code on creation only, its
// label, its type and its accounts.

#include "SaisieReference.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class TSQuery;

class TFrmAjoutModJournal : public TSaisieReference {
    Q_OBJECT
public:
    // On the row the list has put in insert (Creation) or edit state.
    TFrmAjoutModJournal(bool Creation, QWidget* parent = nullptr);
    ~TFrmAjoutModJournal() override;

    QLineEdit* EdJournal;
    QLineEdit* EdLibelle;
    // The journal types, their index the stored TYPE_JOURNAL.
    QButtonGroup* RgTypeJournal;
    QComboBox* CbxCompteTreso;
    QComboBox* CbxCompteAttente;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RgTypeJournalClick(int Type);
    // Cancelling a journal's entry is always confirmed.
    void BtnAnnulerClick();
    void RemplirComptes(QComboBox* Combo, TSQuery& Comptes);
};

inline TFrmAjoutModJournal* FrmAjoutModJournal = nullptr;
