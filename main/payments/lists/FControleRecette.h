#pragma once
// The invoices that the check of the receipts found with a received amount that does not match
// them, read from the base data module's QrControleCoherence, with a notice to call support.

#include <QDialog>

class QLabel;
class QPushButton;
class TGrille;
class TNavigation;

class TFrmControleRecette : public QDialog {
    Q_OBJECT
public:
    explicit TFrmControleRecette(QWidget* parent = nullptr);
    ~TFrmControleRecette() override;

    TGrille* DbgListe;
    TNavigation* Navigation;
    QLabel* LblAvertissement;
    QPushButton* BtnFermer;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool dimensionnee_ = false;
};

// The open screen, if any.
inline TFrmControleRecette* FrmControleRecette = nullptr;

// The menu's "Controle de cohérence": runs the check, then says that all is consistent or shows
// the invoices in error.
void ControlerCoherenceRecettes();
