#pragma once
// "Générer les temps de trajet et distance pour chacun de vos clients": the road distance and the
// travel time from the company to each customer's delivery address, asked of the mapping service
// customer after customer and written on the delivery row CLI_ADR, each row in its own
// transaction; the run's log in the data folder, offered at the end; the route on the map panel.

#include <QDialog>
#include <QList>
#include <QPointF>

class QLabel;
class QPushButton;
class TCarteTrajet;
class TClientCartographie;
class HtmlLabel;

class TFrmCliDistance : public QDialog {
    Q_OBJECT
public:
    // CodeClient: one customer's code, or "*" for every customer.
    explicit TFrmCliDistance(QWidget* Owner = nullptr, const QString& CodeClient = QStringLiteral("*"));
    ~TFrmCliDistance() override;

    QString CodeClient;
    QString AdresseDepart;
    bool Abandon = false;
    // The log of the last run.
    QString Journal;

    HtmlLabel* LblRegle;
    QLabel* LblClient;
    QLabel* LblDepart;
    QLabel* LblArrivee;
    QLabel* LblDistance;
    QLabel* LblTemps;
    QLabel* LblStatut;
    TCarteTrajet* Carte;
    QPushButton* BtnLancer;
    QPushButton* BtnAnnuler;
    QPushButton* BtnFermer;

    void BtnLancerClick();
    void BtnAnnulerClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TAdresse;
    enum class TFin { Calcule, Rejouer };
    void Executer(TClientCartographie& Service);
    TFin CalculerTrajetClient(TClientCartographie& Service, const TAdresse& Adresse);
    // The row written in its own transaction: empty, or why it could not be.
    QString Ecrire(const QString& Code, double Distance, const QString& Temps, const QList<QPointF>& Lieux);
    void Noter(const QString& Ligne);
};

inline TFrmCliDistance* FrmCliDistance = nullptr;
