#pragma once
// "Rapport détaillée des taux de TVA": every line behind each box of the CA3 over a period,
// written to the file of the detailed reports, then shown from that file in a grid grouped by
// box, each box's node with the sum of its amounts. It opens on the current quarter.

#include <QDialog>

class QPushButton;
class TEntetePeriode;
class TMdRapportTauxTVA;
class TVueGroupee;

class TFrmRapportDetaille : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRapportDetaille(QWidget* parent = nullptr);
    ~TFrmRapportDetaille() override;

    TEntetePeriode* Entete;
    TVueGroupee* AdvStringGrid1;
    QPushButton* BtnDeplier;
    QPushButton* BtnFermer;

    // A run for the header's dates: the file written anew, then loaded, grouped by box, open.
    void AfficherRapport();
    // The file for the header's dates, header line first; raises on a database or file failure,
    // leaving what was written.
    void ConstruireRapport();
    // All nodes closed ("Replier") or all open again.
    void BtnDeplierClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TMdRapportTauxTVA* module_;
    bool ouvert_ = false;
};

inline TFrmRapportDetaille* FrmRapportDetaille = nullptr;
