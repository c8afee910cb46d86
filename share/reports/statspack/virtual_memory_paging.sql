--| How much memory the host's operating system paged in from and out to disk over the interval, in kilobytes in
--| total and per second. Steady paging out means the host is short of memory (for example an SGA or PGA too large
--| for it) and hurts every process on it; zero or near zero is normal.
with c as (
  select {pkg}.getVmib(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') / 1024 kb_in,
         {pkg}.getVmob(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') / 1024 kb_out,
         {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap, 'NO') ela
    from dual)
select 'Paged In' StatName, round(kb_in, 2) "Total (KB)", round(decode(ela, 0, 0, kb_in / ela), 2) "Per Second (KB)" from c
union all
select 'Paged Out', round(kb_out, 2), round(decode(ela, 0, 0, kb_out / ela), 2) from c
