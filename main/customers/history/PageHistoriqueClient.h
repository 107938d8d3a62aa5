#pragma once
// The "Historique" page of the customer card: the customer's dashboard and documents over a
// period, computed each time the page is shown, the period chosen again with "Historique sur
// période"; the history window's own view, print and document preview, inside the page.

#include "PageCarteClient.h"

#include <QDate>

#include <memory>

class QLabel;
class QVBoxLayout;
class TFrmHistoriqueClient;
class TMdClient;
class TMdHistoriqueClient;

class TPageHistoriqueClient : public TPageCarteClient {
public:
    TPageHistoriqueClient(QWidget* Carte, TMdClient& Module);
    ~TPageHistoriqueClient() override;

    QDate DateDebut, DateFin;
    bool NonReglees = false;
    double Solde = 0;
    QPushButton* BtnHistoPeriode;
    // The history shown; null while the customer has none in the period.
    TFrmHistoriqueClient* Historique = nullptr;

    void Activer() override;
    void BtnHistoPeriodeClick();

private:
    void Calculer();

    TMdClient& md_;
    std::unique_ptr<TMdHistoriqueClient> histo_;
    QVBoxLayout* page_;
};
