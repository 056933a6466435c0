#include "gui/channel/SendView.h"

#include "model/control/ce.h"

namespace
{
constexpr int busSends = 16;
constexpr int matrixSends = 8;
} // namespace

const std::unique_ptr<ncl::CparInt> SendView::sendidx =
    std::make_unique<ncl::CparInt>(nullptr, "BUS", nullptr, 0, 1, busSends);

SendView::SendView(int w, int h) : pageListener(this, CE->sendpage, 0)
{
    setName("SendView");
    setSize(w, h);
    // A view built while the matrix sends are chosen starts on them.
    followSendPage();
}

void SendView::listener_callback(int, ncl::Cnode*)
{
    followSendPage();
}

void SendView::followSendPage()
{
    const bool matrices = CE->sendpage->getPos() == 1;
    const int kept = sendidx->getPos();
    if (matrices)
        sendidx->defineInt("MATRIX", nullptr, 0, 1, matrixSends);
    else
        sendidx->defineInt("BUS", nullptr, 0, 1, busSends);
    sendidx->setPos(matrices && kept >= matrixSends ? 0 : kept);
    sendidx->notify();
}
