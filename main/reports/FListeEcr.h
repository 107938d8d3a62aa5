#pragma once
// "Liste des écritures": the accounting lines of every fiscal year, searched by the row of fields
// above the grid, moved through, and exported to a workbook with its log.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDateSaisie;
class TGrille;
class TMdListeEcr;
class TNavigation;

class TFrmListeEcr : public QDialog {
    Q_OBJECT
public:
    explicit TFrmListeEcr(QWidget* parent = nullptr);
    ~TFrmListeEcr() override;

    TMdListeEcr* const Module;

    QLineEdit* EdRechID;
    QLineEdit* EdRechExercice;
    QComboBox* EdJournal;
    TDateSaisie* EdDatePiece;
    TDateSaisie* EdDateEcheance;
    QLineEdit* EdNumCompte;
    QLineEdit* EdNumPiece;
    QPushButton* BtnRechercher;
    TGrille* DbgFD;
    TNavigation* Navigation;
    QPushButton* BtnExport;
    QLabel* LblExport;
    QPushButton* BtnFermer;

    void BtnRechercherClick();
    void BtnExportClick();
    // The export and navigation buttons by the list's rows and current row.
    void MajBoutons();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool charge_ = false;
};

inline TFrmListeEcr* FrmListeEcr = nullptr;

// The list, modal, from the main window.
void AfficherListeEcr(QWidget* parent);
