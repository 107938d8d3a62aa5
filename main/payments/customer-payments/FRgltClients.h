#pragma once
// The list "Règlements clients": the receipts of the current fiscal year, one row per receipt,
// with what each keeps for a later allocation and the gap it booked; a search by customer name
// and period, and "Créer" for a payment over several documents of one customer. The window owns
// the data module that the entry works on.

#include <QDate>
#include <QDialog>

class QLineEdit;
class QPushButton;
class TDateSaisie;
class TGrille;
class TMdRgltClients;
class TNavigation;

class TFrmRgltClients : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRgltClients(QWidget* parent = nullptr);
    ~TFrmRgltClients() override;

    TMdRgltClients* Module;
    TDateSaisie *EdDateDebut, *EdDateFin;
    QLineEdit* EdRecherche;
    QPushButton* BtnRechercher;
    TGrille* DbgClient;
    TNavigation* Navigation;
    QPushButton *BtnFirst, *BtnPrec, *BtnSuiv, *BtnLast;
    QPushButton *BtnNouveau, *BtnFermer;

    // Rebuilds the list for the name searched and the period.
    void ChargerListe(const QString& Condition, const QDate& Debut, const QDate& Fin);
    void MajBoutonsNavigation();
    void BtnRechercherClick();
    void ActCreerExecute();

protected:
    void done(int Resultat) override;

private:
    // The period as typed: false after the message when it is incomplete or reversed.
    bool LirePeriode(QDate& Debut, QDate& Fin);
    QString condition_;
};

// While the list is open, null otherwise.
inline TFrmRgltClients* FrmRgltClients = nullptr;

// The entry "Règlements clients" of the main window: the list on the current month.
void OuvrirRgltClients();
