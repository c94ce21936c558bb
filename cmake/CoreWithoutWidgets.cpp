// Linked with every object of tintwise_core and Qt Core and Gui only: it
// builds only while the core uses no widget. It is never run.
int main()
{
    return 0;
}
