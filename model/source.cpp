#include "model/source.h"

#include "model/alloc_steps.h"
#include "model/mesh.h"

namespace vk {

Source source;

void alloc_source(int& status)
{
    const int n = mesh.nxyz;
    const int c = mesh.nxy;
    Source& s = source;
    AllocSteps a;
    // qmsrc first: the release of all arrays tests it to find the module.
    a.zeroed(s.qmsrc, n).zeroed(s.qhsrc, n).zeroed(s.wellh, c).zeroed(s.qhbasal, n);
    a.zeroed(s.hnode, n).zeroed(s.qhnode, n).zeroed(s.qhwell, n).zeroed(s.qmnode, n);
    a.zeroed(s.qmwell, n).zeroed(s.wellq, c).zeroed(s.qvprec, c).zeroed(s.isrc, n);
    status = a.finish();
}

}  // namespace vk
