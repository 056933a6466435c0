// Included by the editor's copy of the Linux windowing code, inside the framework's namespace.
//
// A window paints the areas it was asked for by walking down from its top component, each
// component clipping to its bounds, less its opaque siblings above, and painting what is left. An
// area that lies wholly inside one component that says it paints alone (opaque, drawing every pixel
// it owns, with nothing of its parents drawn over it) comes out the same when that component alone
// paints it: a meter's few changed LEDs skip the walk through every column above them.

// Counted by the framework's component code (see the editor's copy of it).
extern uint64 componentLayoutGeneration;

// The areas a window was asked to repaint, in storage kept between paints: a meter packet asks for
// hundreds of small areas, and a list that grew anew at every packet had the allocator sort out all
// that the paint had freed. Areas may overlap, where the framework's list cut each new one down to
// what the others left: the walk down from the window joins the areas it paints first, since a
// see-through component must not be drawn twice over the same pixels; an area painted alone is
// painted by an opaque component, which draws the same pixels again, and a blit copies them again.
class PendingAreas
{
public:
    void add (Rectangle<int> area)
    {
        if (area.isEmpty())
            return;

        // A component asked to repaint again before the paint gives the same area.
        if (! areas.empty() && areas.back().contains (area))
            return;

        areas.push_back (area);
    }

    bool isEmpty() const noexcept                { return areas.empty(); }
    size_t size() const noexcept                 { return areas.size(); }
    void clear() noexcept                        { areas.clear(); }
    const Rectangle<int>* begin() const noexcept { return areas.data(); }
    const Rectangle<int>* end() const noexcept   { return areas.data() + areas.size(); }

    void swapWith (PendingAreas& other) noexcept  { areas.swap (other.areas); }

    Rectangle<int> getBounds() const
    {
        Rectangle<int> bounds;

        for (const auto& area : areas)
            bounds = bounds.isEmpty() ? area : bounds.getUnion (area);

        return bounds;
    }

private:
    std::vector<Rectangle<int>> areas;
};

// An area of the window that one component paints alone, and where that component lies.
struct AreaPaintedAlone
{
    Component* component;
    Rectangle<int> area;
    Point<int> origin;
};

// The visible children of a component with their bounds, frontmost first, kept in one array so
// that the look below does not visit every child's object: among the fader section's columns that
// look was mostly cache misses. Valid while no component anywhere moved, showed, hid, changed how it
// is drawn or was added, removed or reordered (the layout generation); a change drops every list, so
// no list outlives a component it names. Whether a child draws nothing is read as the list is made.
struct VisibleChild
{
    Rectangle<int> bounds;
    Component* component;
    bool drawsNothing;
    // Drawn with full opacity, without an effect, a cached image or a transform.
    bool drawnPlainly;
};

static const std::vector<VisibleChild>& visibleChildrenOf (const Component& parent)
{
    static const Identifier drawsNothing { "drawsNothing" };
    static std::unordered_map<const Component*, std::vector<VisibleChild>> lists;
    static uint64 generation = ~uint64 {};

    if (generation != componentLayoutGeneration)
    {
        lists.clear();
        generation = componentLayoutGeneration;
    }

    auto [at, added] = lists.try_emplace (&parent);

    if (added)
        for (int i = parent.getNumChildComponents(); --i >= 0;)
            if (auto* child = parent.getChildComponent (i); child->isVisible())
                at->second.push_back ({ child->getBounds(), child, child->getProperties().contains (drawsNothing),
                                        child->getAlpha() >= 1.0f && child->getComponentEffect() == nullptr
                                            && child->getCachedComponentImage() == nullptr && ! child->isTransformed() });

    return at->second;
}

// The component that alone paints `area` (in `top`'s space) of `top`'s window, or nullptr where the
// walk is needed: the topmost visible child that meets the area must hold it whole, down to an
// opaque component that says it paints alone and has no child meeting the area. Components that say
// they draw nothing are passed over. A component drawn with less than full opacity, an effect, a
// cached image or a transform is painted through the walk. `origin` receives the component's
// position in `top`. Where it gives a component for an area, it gives the same for every area
// inside that one, until the layout changes.
static Component* componentPaintingAlone (Component& top, Rectangle<int> area, Point<int>& origin)
{
    static const Identifier paintsAlone { "paintsAlone" };
    auto* c = &top;
    origin = {};

    for (;;)
    {
        const VisibleChild* inside = nullptr;

        for (const auto& child : visibleChildrenOf (*c))
        {
            if (! child.bounds.intersects (area))
                continue;

            if (child.drawsNothing)
                continue;

            if (! child.bounds.contains (area))
                return nullptr;

            inside = &child;
            break;
        }

        if (inside == nullptr)
            break;

        if (! inside->drawnPlainly)
            return nullptr;

        area -= inside->bounds.getPosition();
        origin += inside->bounds.getPosition();
        c = inside->component;
    }

    if (c == &top || ! c->isOpaque() || ! c->getProperties().contains (paintsAlone))
        return nullptr;

    return c;
}

// The part of the window that a component found painting an area alone paints alone as a whole:
// what shows of it within its parents, once the look gives it for that part too. Areas inside it
// then need no look while the layout stays (a meter's LEDs, one area each, on every packet).
struct WholeAreaPaintedAlone
{
    Rectangle<int> area;
    Component* component;
    Point<int> origin;
};

static Component* knownComponentPaintingAlone (Component& top, Rectangle<int> area, Point<int>& origin)
{
    static std::vector<WholeAreaPaintedAlone> known;
    static size_t lastHit = 0;
    static uint64 generation = ~uint64 {};

    if (generation != componentLayoutGeneration)
    {
        known.clear();
        generation = componentLayoutGeneration;
    }

    // Areas come in runs from one component: look where the last one was found first.
    for (size_t n = 0; n < known.size(); ++n)
    {
        const auto i = (lastHit + n) % known.size();

        if (known[i].area.contains (area))
        {
            lastHit = i;
            origin = known[i].origin;
            return known[i].component;
        }
    }

    auto* c = componentPaintingAlone (top, area, origin);

    if (c == nullptr)
        return nullptr;

    auto shown = c->getLocalBounds() + origin;

    for (auto* p = c->getParentComponent(); p != nullptr && p != &top; p = p->getParentComponent())
        shown = shown.getIntersection (top.getLocalArea (p->getParentComponent(), p->getBounds()));

    shown = shown.getIntersection (top.getLocalBounds());
    Point<int> at;

    if (! shown.isEmpty() && componentPaintingAlone (top, shown, at) == c && at == origin)
    {
        known.push_back ({ shown, c, origin });
        lastHit = known.size() - 1;
    }

    return c;
}

// Paints `areas` (in window space) of the peer's component into `image`, which holds `totalArea`:
// the areas that one component paints alone, each by that component; the others through the walk
// from the window, all in one pass. `alone` is kept between paints to spare its allocation.
static void paintWindowAreas (ComponentPeer& peer, Image& image, const PendingAreas& areas,
                              Rectangle<int> totalArea, double scale, std::vector<AreaPaintedAlone>& alone)
{
    auto& top = peer.getComponent();
    alone.clear();
    RectangleList<int> walked;

    const auto direct = scale == 1.0 && ! top.isTransformed()
                         && peer.getBounds().getWidth() == top.getWidth()
                         && peer.getBounds().getHeight() == top.getHeight();

    for (const auto& area : areas)
    {
        Point<int> origin;
        auto* c = direct ? knownComponentPaintingAlone (top, area, origin) : nullptr;

        if (c != nullptr)
            alone.push_back ({ c, area, origin });
        else
            walked.add (area);
    }

    if (! walked.isEmpty())
    {
        walked.offsetAll (-totalArea.getX(), -totalArea.getY());
        auto context = top.getLookAndFeel().createGraphicsContext (image, -totalArea.getPosition(), walked);
        context->addTransform (AffineTransform::scale ((float) scale));
        peer.handlePaint (*context);
    }

    if (alone.empty())
        return;

    auto context = top.getLookAndFeel().createGraphicsContext (image, -totalArea.getPosition(),
                                                               totalArea.withZeroOrigin());
    Graphics g (*context);

    for (const auto& a : alone)
    {
        Graphics::ScopedSaveState state (g);
        g.setOrigin (a.origin);

        // As the component paints itself into its parent, less what it need not do here: it is drawn
        // plainly, no child of it meets the area, and a component that paints alone draws nothing
        // over its children, so that its paint needs no drawing state of its own.
        if (g.reduceClipRegion (a.area - a.origin))
            a.component->paint (g);
    }
}
