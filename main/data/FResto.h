#pragma once
// The list of the backups recorded in SAUVEGARDE, newest first: restore of the selected backup or
// of a file chosen by hand, and deletion of a backup (its row, and its file unless another row
// names it too). The restore itself, with its checks and messages, is RestaurerSauvegarde's; the
// window closes after it.

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;
class TGrille;
class TNavigation;

class TFrmResto : public QDialog {
    Q_OBJECT
public:
    explicit TFrmResto(QWidget* parent = nullptr);

    TGrille* DbgModePaiement;
    TNavigation* Navigation;
    QPushButton* BtnLancerResto;
    QPushButton* BtnRestoManuelle;
    QPushButton* BtnQuitter;
    QPushButton* BtnSupprimer;
    QLabel* LblSupprimer;
    QAction* ActSupprimer;
    QPushButton* BtnFirst;
    QPushButton* BtnPrec;
    QPushButton* BtnSuiv;
    QPushButton* BtnLast;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ChargerSauvegardes();
    // The commands that need a row, and the four navigation buttons from the current row.
    void ActualiserNavigation();
    void BtnLancerRestoClick();
    void BtnRestoManuelleClick();
    void ActSupprimerExecute();
};

inline TFrmResto* FrmResto = nullptr;
