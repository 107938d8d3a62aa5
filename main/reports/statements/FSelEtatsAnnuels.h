#pragma once
// The period dialogs of the three statements of the year; each opens its screen on the dates
// checked, and closes when the screen closes.

#include "FSelRapport.h"

class TMdBilan;
class TMdCptResultat;
class TMdSIG;

class TFrmSelCptResultat : public TFrmSelRapport {
    Q_OBJECT
public:
    explicit TFrmSelCptResultat(QWidget* parent = nullptr);
    TMdCptResultat* Module;

protected:
    void Executer(const QDate& Debut, const QDate& Fin) override;
};

class TFrmSelBilan : public TFrmSelRapport {
    Q_OBJECT
public:
    explicit TFrmSelBilan(QWidget* parent = nullptr);
    TMdBilan* Module;

protected:
    void Executer(const QDate& Debut, const QDate& Fin) override;
};

class TFrmSelSIG : public TFrmSelRapport {
    Q_OBJECT
public:
    explicit TFrmSelSIG(QWidget* parent = nullptr);
    TMdSIG* Module;

protected:
    void Executer(const QDate& Debut, const QDate& Fin) override;
};

// The dialogs, modal, from the main window.
void AfficherSelCptResultat(QWidget* parent);
void AfficherSelBilan(QWidget* parent);
void AfficherSelSIG(QWidget* parent);
