// Settings of the extra fields: a record without fields, kept so callers have one to pass.
#pragma once

class ToSetupZusatzfelder
{
};
