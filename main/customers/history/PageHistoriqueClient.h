#pragma once
// The "Historique" page of the customer card: the customer's dashboard and documents over a
// period, computed each time the page is shown, the period chosen again with "Historique sur
// période", the print of the history and the preview of the document selected. It reads the
// history module's datasets and writes nothing.

#include "PageCarteClient.h"

#include <QDate>
#include <QMap>

#include <memory>

class QLabel;
class TGrille;
class TMdClient;
class TMdHistoriqueClient;
class TNavigation;

class TPageHistoriqueClient : public TPageCarteClient {
public:
    TPageHistoriqueClient(QWidget* Carte, TMdClient& Module);
    ~TPageHistoriqueClient() override;

    QDate DateDebut, DateFin;
    bool NonReglees = false;
    double Solde = 0;

    QLabel* LblListe; // the unpaid invoices only
    QLabel *LblPeriode, *LblDateDebut, *LblAu, *LblDateFin;
    QLabel *LblSolde, *LblSoldeHisto;
    // The dashboard's figures by field of CdsTablBord.
    QMap<QString, QLabel*> Tableau;
    TGrille* DbgHistorique;
    TNavigation* Navigation;
    QPushButton *BtnImprimer, *BtnHistoPeriode, *BtnVisuDoc, *BtnDupliquer;

    void Activer() override;
    void BtnHistoPeriodeClick();
    void BtnImprimerClick();
    void BtnVisuDocClick();
    void BtnDupliquerClick();
    // The navigation of the documents, then the duplicate button, from the row shown.
    void MajNavigation();

private:
    // The history over the period; the print and the preview follow what it found.
    bool Calculer();

    TMdClient& md_;
    std::unique_ptr<TMdHistoriqueClient> histo_;
};
