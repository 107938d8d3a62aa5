#pragma once
// A print preview of a report: the widget draws the pages of the report's last preparation each
// time it asks for them, without a new pass. The report must outlive the connection (the
// widget's life, or until the connection is broken).

#include <QMetaObject>

class QPrintPreviewWidget;
class TQuickRep;

QMetaObject::Connection RelierApercu(QPrintPreviewWidget& Apercu, const TQuickRep& Rapport);
