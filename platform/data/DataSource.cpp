#include "DataSource.h"

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet_)
        disconnect(dataSet_, nullptr, this, nullptr);
    dataSet_ = dataSet;
    if (dataSet_) {
        connect(dataSet_, &TDataSet::stateChanged, this, &TDataSource::StateChange);
        for (auto signal : {&TDataSet::layoutReset, &TDataSet::scrolled})
            connect(dataSet_, signal, this, &TDataSource::DataChange);
        connect(dataSet_, &TDataSet::fieldChanged, this, &TDataSource::DataChange);
        connect(dataSet_, &TDataSet::recordChanged, this, &TDataSource::DataChange);
    }
    Q_EMIT StateChange();
    Q_EMIT DataChange();
}
