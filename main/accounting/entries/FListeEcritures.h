#pragma once
// "Liste des écritures de journal": the headers of the manual entries, of every fiscal year or of
// a period, in date order; the current entry shown in the journal-entry window, or reversed. The
// list owns its manual-entries module for its whole life.

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;
class TDateSaisie;
class TGrille;
class TMdEcriture;
class TNavigation;

class TFrmListeEcritures : public QDialog {
    Q_OBJECT
public:
    explicit TFrmListeEcritures(QWidget* parent = nullptr);
    ~TFrmListeEcritures() override;

    TMdEcriture* const Md;

    TNavigation* Navigation;
    TDateSaisie* EdDateDebut;
    TDateSaisie* EdDateFin;
    QPushButton* BtnRechercher;
    TGrille* DbgFD;
    QPushButton* BtnControler;
    QLabel* LblControler;
    QPushButton* BtnVisualiser;
    QLabel* LblVisualiser;
    QPushButton* BtnQuitter;

    // The rows a packet of the grid reads.
    static constexpr int LignesParPaquet = 100;

    // Every entry of every fiscal year.
    void ChargerEcritures();
    void MajBoutonsNavigation();
    // "Contrepasser" and "Visualiser" from the current row.
    void ActiverBoutons();

    void BtnRechercherClick();
    void BtnVisualiserClick();
    void BtnControlerClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The list read again on the condition given (empty: every entry), then its buttons.
    void Charger(const QString& Condition, const QDate& Debut = {}, const QDate& Fin = {});

    bool charge_ = false;
};
