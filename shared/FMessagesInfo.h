#pragma once
// The information box: one HTML label, "OK".

#include "BoiteMessage.h"

class TFrmMessageInfo : public TBoiteMessage {
    Q_OBJECT
public:
    TFrmMessageInfo(const QString& Messages, Programme programme, QWidget* parent = nullptr);

protected:
    void Dimensionner() override;

private:
    QString messages_;
    HtmlLabel* LblMessage;
};
