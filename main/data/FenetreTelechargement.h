#pragma once
// What the two download windows share: the label, the statistics text, the bar, "Arrêter" and the
// downloader, a stop by the button or Escape, and a close refused while a transfer runs (a result
// chosen meanwhile takes effect when the downloader has stopped). Each window says what to fetch
// and what each end means.

#include "Telechargement.h"

#include <QDialog>
#include <QString>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;

class TFenetreTelechargement : public QDialog {
    Q_OBJECT
public:
    TFenetreTelechargement(const QString& Titre, QWidget* parent);

    QLabel* LblTelechargement;
    QLabel* edtStatistic;
    QProgressBar* clProgressBar1;
    QPushButton* BtnStop;
    TTelechargeur* clDownLoader1;

    // The final status text, shown once the window has closed; empty until a status came.
    QString MessageFin;
    // Set when the download is stopped or fails.
    bool Abandon = false;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Once, when the window first shows, just before the transfer starts.
    virtual void Preparer() = 0;
    virtual void clDownLoader1Termine(TTelechargeur::TStatut Statut) = 0;
    // Closes with that result when the downloader is idle; otherwise its end decides.
    void FixerResultat(int Resultat);
    // The row of buttons, "Arrêter" already in it.
    QHBoxLayout* Boutons;

private:
    void BtnStopClick();
    void clDownLoader1Progress(qint64 Recus, qint64 Taille, double Vitesse, double Ecoule, double Restant);

    bool demarre_ = false;
};

// A glass button of these windows.
QPushButton* BoutonTelechargement(const QString& Nom, const QString& Texte, QWidget* Parent);
