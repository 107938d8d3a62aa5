#pragma once
// The wait window of the import of a Brio database: one row per group of tables with its bar and
// its done mark, and below them the step being copied with its row counter. It has no close
// button and no way to cancel.

#include "EtapesImportKorv.h"

#include <QDialog>

class QLabel;
class QProgressBar;

class TFrmAttenteImportKORV : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAttenteImportKORV(QWidget* parent = nullptr);

    QProgressBar* Barre(TGroupeImport Groupe) const;
    QLabel* Marque(TGroupeImport Groupe) const;
    // Shows the texts and bars as they are now, without waiting for the event loop.
    void Rafraichir();

    QLabel* LblImportEnCours;
    QLabel* LblNbEnreg;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override { } // Escape does not end the import

private:
    std::vector<QProgressBar*> barres_;
    std::vector<QLabel*> marques_;
};

// The window of the running import, null outside it.
inline TFrmAttenteImportKORV* FrmAttenteImportKORV = nullptr;
