#pragma once
// "Sélectionner les notes clients à imprimer": every customer's note, or those of the customers
// ticked, printed one group each. Made at its first opening and kept, with its choice, afterwards.

#include "QrSigma.h"

#include <QDialog>

class QButtonGroup;
class QFrame;
class QPushButton;
class QTreeWidget;

class TFrmSelNoteClient : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelNoteClient(QWidget* parent = nullptr);
    ~TFrmSelNoteClient() override;

    QButtonGroup* RGSelectionClient; // 0 "Tous les clients", 1 "Sélectionner les clients"
    QFrame* PnlSelection;
    QTreeWidget* LstClient;
    QPushButton *BtnValider, *BtnAnnuler;
    // The customers having a note, their note and their first address.
    TSQuery TblSuiviNote, TblClientAdr, TblRechNote;

    void AfficherSelection();
    void ChargerClients();
    void BtnValiderClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One record of CdsImpSelNote from the note Note (its name and civility with it).
    void AjouterNote(const TDataSet& Note);
};

inline TFrmSelNoteClient* FrmSelNoteClient = nullptr;
