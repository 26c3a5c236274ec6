// The C3D parameters that the current trial kept from its file.
#include "data/c3d_param.h"
#include "data/data_file.h"
#include "engine/data_file/data_file_api.h"

const C3DParam* FindC3DParam(const char* group, const char* parameter)
{
    if (!movalt::data_file::currentTrial() || !group || !parameter) return nullptr;
    const C3DGroup* found = movalt::data_file::currentTrial()->GetC3DGroupName(group);
    return found ? found->GetParams(parameter) : nullptr;
}
