#pragma once
// The unpaid invoices past their due date and the quotes past their validity date, as the
// overdue alert of the base data module gathered them, read only, in two grids, and their print.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TGrille;
class TNavigation;

class TFrmAlerteFactures : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAlerteFactures(QWidget* parent = nullptr);
    ~TFrmAlerteFactures() override;

    QLabel *LblFactures, *LblDevis;
    TGrille* DbgFactures;
    TGrille* DbgDevis;
    TNavigation* Navigation;
    TNavigation* NavigationDevis;
    QCheckBox* CbxFacturesNonReglees;
    QPushButton* BtnImprimer;
    QPushButton* BtnFermer;

    void CbxFacturesNonRegleesClick();
    void BtnImprimerClick();
    void MajBoutonsNavigation();
    void MajBoutonsNavigationDevis();
    // The columns sized to the length of invoice and quote numbers and to whether documents carry an object.
    void LargeursColonnes();

    // Every invoice shown again and the box unticked: the filter lasts only while the screen is open.
    void done(int Resultat) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool montree_ = false;
};

// The open alert, if any.
inline TFrmAlerteFactures* FrmAlerteFactures = nullptr;

// Gathers the overdue invoices and expired quotes and shows them when there is one; false when
// there is none.
bool OuvrirAlerteFactures();
// The alert as the menu runs it: says so when nothing is due.
void AlerteFacturesMenu();
