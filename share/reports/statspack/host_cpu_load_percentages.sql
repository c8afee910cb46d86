--| How busy the host's CPUs were over the interval, from the operating system statistics: the share of all CPU
--| time (every CPU, busy plus idle) spent in user code, in the kernel, busy in total, idle, and idle waiting for
--| I/O. A host near 100% busy cannot give the database more CPU; high I/O wait points at the storage.
with c as (
  select {pkg}.getUtic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') utic,
         {pkg}.getStic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') stic,
         {pkg}.getBtic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') btic,
         {pkg}.getItic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') itic,
         {pkg}.getIOtic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') iotic,
         {pkg}.getTtic(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') ttic
    from dual)
select 'User' StatName, decode(ttic, 0, 0, least(100, 100 * utic / ttic)) "Percent Value" from c
union all
select 'System', decode(ttic, 0, 0, least(100, 100 * stic / ttic)) from c
union all
select 'Busy', decode(ttic, 0, 0, least(100, 100 * btic / ttic)) from c
union all
select 'Idle', decode(ttic, 0, 0, least(100, 100 * itic / ttic)) from c
union all
select 'I/O Wait', decode(ttic, 0, 0, least(100, 100 * iotic / ttic)) from c
