--| Waits of each database service over the interval in the wait classes the sessions of a service
--| cause themselves: user I/O, concurrency, administrative and network. A service with much user
--| I/O or concurrency wait time is where tuning its SQL or its contention pays most.
with d as (
  select e.service_name, e.wait_class,
         e.total_waits - nvl(b.total_waits, 0) waits,
         e.time_waited - nvl(b.time_waited, 0) time_waited
    from dba_hist_service_wait_class e, dba_hist_service_wait_class b
   where e.dbid = :pDbId
     and e.instance_number = :pInstNum
     and e.snap_id = :pEndSnap
     and b.dbid(+) = e.dbid
     and b.instance_number(+) = e.instance_number
     and b.snap_id(+) = :pBgnSnap
     and b.service_name_hash(+) = e.service_name_hash
     and b.wait_class_id(+) = e.wait_class_id
)
select service_name,
       sum(case when wait_class = 'User I/O' then waits else 0 end) "User I/O Waits",
       sum(case when wait_class = 'User I/O' then time_waited else 0 end) / 100 "User I/O Wait Time (s)",
       sum(case when wait_class = 'Concurrency' then waits else 0 end) "Concurrency Waits",
       sum(case when wait_class = 'Concurrency' then time_waited else 0 end) / 100 "Concurrency Wait Time (s)",
       sum(case when wait_class = 'Administrative' then waits else 0 end) "Administrative Waits",
       sum(case when wait_class = 'Administrative' then time_waited else 0 end) / 100 "Administrative Wait Time (s)",
       sum(case when wait_class = 'Network' then waits else 0 end) "Network Waits",
       sum(case when wait_class = 'Network' then time_waited else 0 end) / 100 "Network Wait Time (s)"
  from d
 group by service_name
 order by sum(case when wait_class in ('User I/O', 'Concurrency', 'Administrative', 'Network') then time_waited else 0 end) desc, service_name
